#include "render/LostText.h"

#include "render/LongText.h"
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// A line that stands exactly on the band's edge is inside it.
constexpr double Slack = 1e-6;

double offsetIn(double bandWidth, double width, qint16 align, TextPlacement placement)
{
    double offset = 0;
    if (align == 1)
        offset = (bandWidth - width) / 2;
    else if (align == 2)
        offset = bandWidth - width;
    // Printing rounds the offset to whole millimetres, a half to the even one.
    return placement == TextPlacement::Printed ? std::nearbyint(offset) : offset;
}

// The characters of a line of the given width at left that stand outside
// [band.left, band.right].
qsizetype charsOutside(const QString& line, double width, double left, const QRectF& band,
                       const TextLayout& layout)
{
    if (left >= band.left() - Slack && left + width <= band.right() + Slack)
        return 0;
    return line.size() - layout.charsWithin(line, band.left() - left, band.right() - left);
}

// A line too long to lay out at once (megabytes) shows no more than its
// first chunk can fill of the band; the rest is lost, which is all a count
// of such a line needs.
qsizetype charsOutsideLong(const QString& line, const QRectF& band, const TextLayout& layout)
{
    const QString head = line.left(LongText::ChunkChars);
    return line.size() - layout.charsWithin(head, 0, band.width());
}
} // namespace

TextLoss lostText(const QString& crlfText, const TextLayout& layout, const QRectF& band, double top,
                  qint16 align, TextPlacement placement)
{
    TextLoss loss;
    if (crlfText.isEmpty())
        return loss;
    // A font that claims no line height still moves each line down a little.
    const double spacing = std::max(layout.lineSpacingMm(), 0.01);
    double y = top;
    // A line is shown when its glyphs, from the top of the tallest to the
    // foot of the lowest, stand in the band; the gap to the next line may not.
    const double height = layout.ascentMm() + layout.descentMm();
    const auto inBand = [&] {
        return y >= band.top() - Slack && y + height <= band.bottom() + Slack;
    };
    // Below the band nothing is laid out: what is left is counted line by line.
    const auto countRest = [&](QStringView rest) {
        for (const QStringView line : rest.tokenize(u'\n')) {
            if (!line.trimmed().isEmpty())
                ++loss.lines;
        }
    };

    const QStringView text(crlfText);
    qsizetype start = 0;
    while (start <= text.size()) {
        if (y > band.bottom()) {
            countRest(text.sliced(start));
            break;
        }
        const qsizetype lf = text.indexOf(u'\n', start);
        const qsizetype end = lf < 0 ? text.size() : lf;
        QString line = text.sliced(start, end - start).toString();
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (placement == TextPlacement::Wrapped && !line.isEmpty() &&
            line.size() <= LongText::ChunkChars) {
            const qsizetype room = qsizetype(std::ceil((band.bottom() - y) / spacing)) + 1;
            const QList<TextLayout::Line> rows = layout.wrap(line, band.width(), room);
            // A line with a row in the band loses the characters of its other
            // rows; one with none is a line lost.
            bool shown = false;
            qsizetype outside = 0;
            qsizetype laidOut = 0;
            for (const TextLayout::Line& row : rows) {
                const QString part = line.mid(row.start, row.length);
                if (inBand()) {
                    shown = true;
                    const double left =
                        band.left() + offsetIn(band.width(), row.widthMm, align, placement);
                    outside += charsOutside(part, row.widthMm, left, band, layout);
                } else {
                    outside += part.size();
                }
                laidOut = row.start + row.length;
                y += spacing;
            }
            if (shown)
                loss.chars += outside + (line.size() - laidOut);
            else if (!line.trimmed().isEmpty())
                ++loss.lines;
        } else {
            if (!line.trimmed().isEmpty()) {
                if (inBand() && line.size() > LongText::ChunkChars) {
                    loss.chars += charsOutsideLong(line, band, layout);
                } else if (inBand()) {
                    const double width = layout.widthMm(line);
                    const double left =
                        band.left() + offsetIn(band.width(), width, align, placement);
                    loss.chars += charsOutside(line, width, left, band, layout);
                } else {
                    ++loss.lines;
                }
            }
            y += spacing;
        }
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return loss;
}

QString lossMessage(const TextLoss& loss)
{
    if (loss.lines > 0 && loss.chars > 0)
        return QStringLiteral("%1 行と %2 文字が入りきりません").arg(loss.lines).arg(loss.chars);
    if (loss.lines > 0)
        return QStringLiteral("%1 行が入りきりません").arg(loss.lines);
    if (loss.chars > 0)
        return QStringLiteral("%1 文字が入りきりません").arg(loss.chars);
    return {};
}

} // namespace tavori
