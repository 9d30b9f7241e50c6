/*
 * Measures and places single lines of text in one font. The constructor settles whether there is a
 * layout; width, and fitting through it, depend on that, and at takes over the spacing measured
 * then.
 */
#include "render/CardStyle.h"

#include "platform/FontCatalog.h"

#include <cmath>

namespace tavori {

CardStyle::CardStyle(CardFont f) : font(std::move(f))
{
    if (FontCatalog::isValidSize(font.points)) {
        layout.emplace(font.name, font.points, font.bold, font.italic);
        spacing = layout->lineSpacingMm();
    }
    // Written as a negation so that NaN also leaves the style without a layout.
    if (!(spacing > 0))
        layout.reset();
}

double CardStyle::width(const QString& line) const
{
    if (!layout || line.size() > CardText::LongestLine)
        return INFINITY;
    return layout->widthMm(line);
}

QString CardStyle::fitting(const QString& text, double room) const
{
    // The places a text may be cut at, never inside a surrogate pair.
    QList<qsizetype> cuts{0};
    for (qsizetype i = 1; i <= std::min(text.size(), CardText::LongestLine); ++i)
        if (i == text.size() || !text[i].isLowSurrogate())
            cuts.append(i);
    // The widths of a text's starts only grow: halve the range.
    qsizetype low = 0;
    qsizetype high = cuts.size() - 1;
    while (low < high) {
        // Rounding up lets the search end: with low 0 and high 1, rounding down would try 0
        // forever. If nothing fits, low stays 0 and the result is empty.
        const qsizetype mid = (low + high + 1) / 2;
        if (width(text.left(cuts[mid])) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(cuts[low]);
}

CardPlan::Text CardStyle::at(const QString& line, double x, double top, double w) const
{
    CardPlan::Text t;
    t.text = line;
    t.font = font;
    t.place = QTransform::fromTranslate(x, top);
    t.widthMm = w;
    t.heightMm = spacing;
    return t;
}

} // namespace tavori
