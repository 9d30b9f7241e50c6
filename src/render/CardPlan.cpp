/*
 * Reads a label's three font sets through one helper, splits a text into lines, and gives the
 * outline of a placed line.
 */
#include "render/CardPlan.h"

#include "document/LabelDocument.h"
#include "platform/FontCatalog.h"

namespace tavori {

namespace {
CardFont fontSet(const QString& name, qint16 size, qint16 bold, qint16 italic, qint32 color)
{
    CardFont f;
    // Only the name falls back; size, style and colour stay as the label has them.
    f.name = FontCatalog::isAvailable(name) ? name : FontCatalog::defaultFontName();
    f.points = size;
    f.bold = bold != 0;
    f.italic = italic != 0;
    f.color = color;
    return f;
}
} // namespace

CardFont CardFont::standard(const LabelDocument& doc)
{
    return fontSet(doc.strStdFont, doc.intStdSize, doc.intStdBold, doc.intStdItalic,
                   doc.lngStdColor);
}

CardFont CardFont::title(const LabelDocument& doc)
{
    return fontSet(doc.strTitleFont, doc.intTitleSize, doc.intTitleBold, doc.intTitleItalic,
                   doc.lngTitleColor);
}

CardFont CardFont::index(const LabelDocument& doc)
{
    return fontSet(doc.strIndexFont, doc.intIndexSize, doc.intIndexBold, doc.intIndexItalic,
                   doc.lngIndexColor);
}

namespace CardText {

QStringList lines(const QString& text)
{
    // "A\r\nB\r\n" splits into "A\r", "B\r" and "", and ends as A and B. Just one empty last line
    // is dropped, so a blank line before it stays; an empty text gives an empty list.
    QStringList out = text.split(QLatin1Char('\n'));
    for (QString& line : out)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QPolygonF box(const CardPlan::Text& text)
{
    // A polygon keeps the corners of a turned line, where a rectangle could give only the bounds
    // around them.
    return text.place.map(QPolygonF(QRectF(0, 0, text.widthMm, text.heightMm)));
}

} // namespace CardText

} // namespace tavori
