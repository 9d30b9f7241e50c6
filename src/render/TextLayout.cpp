#include "render/TextLayout.h"

#include "platform/FontCatalog.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// Large enough that whole-pixel rounding inside the font engine is lost in
// the scaling, small enough for any engine.
constexpr int ReferencePixels = 1000;
// The stroke that makes a one-face family bold, as a share of its em: close
// to the weight the desktop's own emboldening gives on screen.
constexpr double EmboldenPerEm = 1.0 / 36;
// The slant of a family without an italic face, across per unit of height: the
// slant the desktop has always given such faces on screen.
constexpr double SlantPerHeight = 0.2126;

// Enough for every line of a card many times over; a text longer than that
// starts the store again rather than grow it without end.
constexpr qsizetype KeptShapes = 2048;

QTextOption lineOption(QTextOption::WrapMode wrap)
{
    QTextOption option;
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}
} // namespace

TextLayout::TextLayout(const QString& fontName, double points, bool bold, bool italic)
    : m_font(FontCatalog::font(fontName, points, bold, italic))
{
    m_font.setPixelSize(ReferencePixels);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_mmPerUnit = points * 25.4 / 72 / ReferencePixels;
    const QFontMetricsF fm(m_font);
    m_ascent = fm.ascent();
    m_descent = fm.descent();
    m_lineSpacing = fm.lineSpacing();
}

const TextLayout::Shaped& TextLayout::shaped(const QString& line) const
{
    QHash<QString, Shaped>& kept = m_shapes->lines;
    if (auto it = kept.constFind(line); it != kept.constEnd())
        return *it;
    if (kept.size() >= KeptShapes)
        kept.clear();
    Shaped s;
    QTextLayout layout(line, m_font);
    layout.setTextOption(lineOption(QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine l = layout.createLine();
    layout.endLayout();
    if (l.isValid()) {
        s.valid = true;
        s.advanceMm = l.horizontalAdvance() * m_mmPerUnit;
        // Every line has its baseline one ascent of the font below its top,
        // also when a fallback font for some of its characters stands taller.
        l.setPosition(QPointF(0, m_ascent - l.ascent()));
        s.runs = layout.glyphRuns();
        for (const QGlyphRun& run : std::as_const(s.runs)) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                s.ink |= font.boundingRect(glyphs.at(i)).translated(positions.at(i));
        }
        if (!s.ink.isNull()) {
            // A fake bold face strokes round the outlines, a fake italic one
            // leans them about the baseline.
            const double stroke = m_font.bold() ? ReferencePixels * EmboldenPerEm : 0;
            const double lean = m_font.italic()
                                    ? SlantPerHeight * std::max(std::abs(s.ink.top() - m_ascent),
                                                                std::abs(s.ink.bottom() - m_ascent))
                                    : 0;
            s.ink.adjust(-stroke - lean, -stroke, stroke + lean, stroke);
        }
    }
    return *kept.insert(line, s);
}

QRectF TextLayout::inkMm(const QString& line) const
{
    if (line.isEmpty())
        return {};
    const QRectF ink = shaped(line).ink;
    return QRectF(ink.topLeft() * m_mmPerUnit, ink.size() * m_mmPerUnit);
}

double TextLayout::widthMm(const QString& line) const
{
    return line.isEmpty() ? 0 : shaped(line).advanceMm;
}

QList<TextLayout::Line> TextLayout::wrap(const QString& paragraph, double widthMm,
                                         qsizetype maxLines) const
{
    QList<Line> lines;
    if (paragraph.isEmpty()) {
        if (maxLines > 0)
            lines.append(Line{});
        return lines;
    }
    QHash<QString, Wrapped>& kept = m_shapes->paragraphs;
    if (auto it = kept.constFind(paragraph);
        it != kept.constEnd() && it->widthMm == widthMm && it->maxLines == maxLines)
        return it->lines;
    if (kept.size() >= KeptShapes)
        kept.clear();
    QTextLayout layout(paragraph, m_font);
    layout.setTextOption(lineOption(QTextOption::WordWrap));
    layout.beginLayout();
    while (lines.size() < maxLines) {
        QTextLine l = layout.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(widthMm / m_mmPerUnit);
        lines.append(Line{l.textStart(), l.textLength(), l.naturalTextWidth() * m_mmPerUnit});
    }
    layout.endLayout();
    kept.insert(paragraph, Wrapped{widthMm, maxLines, lines});
    return lines;
}

qsizetype TextLayout::charsWithin(const QString& line, double fromMm, double toMm) const
{
    if (line.isEmpty() || toMm <= fromMm)
        return 0;
    if (fromMm <= 0 && toMm >= widthMm(line))
        return line.size();
    QTextLayout layout(line, m_font);
    layout.setTextOption(lineOption(QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine l = layout.createLine();
    layout.endLayout();
    if (!l.isValid())
        return 0;
    const auto cursorAt = [&](double mm) {
        return l.xToCursor(mm / m_mmPerUnit, QTextLine::CursorBetweenCharacters);
    };
    const qsizetype start = fromMm <= 0 ? 0 : cursorAt(fromMm);
    const qsizetype end = cursorAt(toMm);
    return std::max<qsizetype>(0, end - start);
}

TextLayout::Faces TextLayout::facesOf(const QString& family) const
{
    auto it = m_faces.constFind(family);
    if (it == m_faces.constEnd()) {
        Faces faces;
        const QStringList styles = QFontDatabase::styles(family);
        for (const QString& style : styles) {
            faces.bold = faces.bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
            faces.italic = faces.italic || QFontDatabase::italic(family, style);
        }
        it = m_faces.insert(family, faces);
    }
    return *it;
}

void TextLayout::draw(QPainter& painter, const QPointF& topLeft, double pixelsPerMmX,
                      double pixelsPerMmY, const QString& line) const
{
    if (line.isEmpty())
        return;
    const Shaped& shape = shaped(line);
    if (!shape.valid)
        return;

    painter.save();
    painter.translate(topLeft);
    painter.scale(pixelsPerMmX * m_mmPerUnit, pixelsPerMmY * m_mmPerUnit);
    // Glyphs of a family that lacks the bold or the italic face asked for (the
    // text's own family, or one standing in for characters it lacks) are
    // drawn from its plain face, slanted and stroked round their outlines
    // here: the screen and the PDF engine would each fake the face their own
    // way, and differently.
    const QTransform slant =
        QTransform::fromTranslate(0, m_ascent).shear(-SlantPerHeight, 0).translate(0, -m_ascent);
    QPainterPath outline;
    for (QGlyphRun run : shape.runs) {
        const Faces faces = facesOf(run.rawFont().familyName());
        const bool fakeBold = m_font.bold() && !faces.bold;
        const bool fakeItalic = m_font.italic() && !faces.italic;
        if (!fakeBold && !fakeItalic) {
            painter.drawGlyphRun(QPointF(0, 0), run);
            continue;
        }
        QFont plain(run.rawFont().familyName());
        plain.setPixelSize(ReferencePixels);
        plain.setHintingPreference(QFont::PreferNoHinting);
        plain.setBold(m_font.bold() && !fakeBold);
        plain.setItalic(m_font.italic() && !fakeItalic);
        run.setRawFont(QRawFont::fromFont(plain));
        const QTransform place = fakeItalic ? slant : QTransform();
        painter.save();
        painter.setTransform(place, true);
        painter.drawGlyphRun(QPointF(0, 0), run);
        painter.restore();
        if (fakeBold) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QPainterPath shapes;
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                shapes.addPath(
                    run.rawFont().pathForGlyph(glyphs.at(i)).translated(positions.at(i)));
            outline.addPath(place.map(shapes));
        }
    }
    if (!outline.isEmpty()) {
        const QPen stroke(painter.pen().color(), ReferencePixels * EmboldenPerEm, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(outline, stroke);
    }
    painter.restore();
}

} // namespace tavori
