#include "render/IndexFit.h"

#include "render/LongText.h"
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// Widths and heights are sums of design metrics; a line that fits exactly
// must not be refused for the last bit of a double.
constexpr double Slack = 1e-6;

double columnWidth(const QRectF& band, int columns)
{
    return (band.width() - (columns - 1) * IndexFit::GutterMm) / columns;
}

qsizetype rowsIn(const QRectF& band, double spacing)
{
    return qsizetype(std::floor(band.height() / spacing + Slack));
}

double alignedOffset(double columnWidthMm, double widthMm, qint16 align)
{
    if (align == 1)
        return (columnWidthMm - widthMm) / 2;
    if (align == 2)
        return columnWidthMm - widthMm;
    return 0;
}

// The layout of a given size and column count; which lines are lost in it.
struct Trial
{
    int columns = 1;
    qsizetype rows = 0;
    qsizetype lostLines = 0;
    qsizetype tooWide = 0; // shown lines wider than their column
};
} // namespace

QString fittedText(const QString& line)
{
    return line.size() > LongText::ChunkChars ? line.left(LongText::ChunkChars) : line;
}

QRectF IndexFit::cell(qsizetype i) const
{
    if (rows <= 0 || i < 0 || i / rows >= columns)
        return {};
    const qsizetype column = i / rows;
    const qsizetype row = i % rows;
    return QRectF(band.left() + column * (columnWidthMm + GutterMm),
                  band.top() + row * lineSpacingMm, columnWidthMm, lineSpacingMm);
}

double IndexFit::lineLeftMm(qsizetype i, double widthMm) const
{
    return cell(i).left() + alignedOffset(columnWidthMm, widthMm, align);
}

QStringList indexLines(const QString& crlfText)
{
    QStringList lines = crlfText.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

IndexFit fitIndex(const QStringList& lines, const TextLayout& layout, double points,
                  const QRectF& band, qint16 align)
{
    IndexFit fit;
    fit.points = points;
    fit.band = band;
    fit.align = align;
    fit.lineCount = lines.size();
    // A font that claims no line height still moves each line down a little.
    const double spacing = std::max(layout.lineSpacingMm(), 0.01);
    fit.lineSpacingMm = spacing;
    fit.columnWidthMm = band.width();
    const qsizetype n = lines.size();
    if (n == 0 || points <= 0 || band.width() <= 0 || band.height() <= 0) {
        fit.rows = n;
        return fit;
    }

    // The design metrics grow with the size in proportion, so the lines are
    // measured once, at the index's own size, and scaled for every trial.
    const double smallest = std::min(points, IndexFit::MinPoints);
    const auto rowsAt = [&](double pts) { return rowsIn(band, spacing * pts / points); };
    const auto place = [&](double pts, int columns, qsizetype rows) {
        fit.points = pts;
        fit.columns = columns;
        fit.rows = rows;
        fit.columnWidthMm = columnWidth(band, columns);
        fit.lineSpacingMm = spacing * pts / points;
        fit.unchanged = pts == points && columns == 1;
    };

    QList<double> widths;
    if (n <= IndexFit::MaxColumns * rowsAt(smallest)) {
        widths.reserve(n);
        double widest = 0;
        for (const QString& line : lines) {
            widths.append(layout.widthMm(fittedText(line)));
            widest = std::max(widest, widths.last());
        }
        for (double pts = points; pts >= smallest - Slack; pts -= IndexFit::PointStep) {
            const double scale = pts / points;
            const qsizetype rows = rowsAt(pts);
            for (int columns = 1; columns <= IndexFit::MaxColumns; ++columns) {
                const qsizetype perColumn = (n + columns - 1) / columns;
                if (perColumn <= rows && widest * scale <= columnWidth(band, columns) + Slack) {
                    place(pts, columns, perColumn);
                    return fit;
                }
            }
            if (pts - IndexFit::PointStep < smallest - Slack)
                break;
        }
    }

    // Even the smallest size does not hold it all: the columns that lose
    // fewest lines, then fewest lines cut at the side. Only the lines that
    // are shown are measured, however long the list.
    const double scale = smallest / points;
    const qsizetype rows = rowsAt(smallest);
    const auto widthOf = [&](qsizetype i) {
        return i < widths.size() ? widths.at(i) : layout.widthMm(fittedText(lines.at(i)));
    };
    Trial best;
    bool chosen = false;
    for (int columns = IndexFit::MaxColumns; columns >= 1; --columns) {
        Trial t;
        t.columns = columns;
        t.rows = rows;
        const qsizetype shown = std::min<qsizetype>(n, columns * rows);
        t.lostLines = n - shown;
        const double room = columnWidth(band, columns) + Slack;
        for (qsizetype i = 0; i < shown; ++i)
            t.tooWide += widthOf(i) * scale > room ? 1 : 0;
        if (!chosen || t.lostLines < best.lostLines ||
            (t.lostLines == best.lostLines && t.tooWide <= best.tooWide)) {
            best = t;
            chosen = true;
        }
    }
    place(smallest, best.columns, best.rows);
    fit.fits = false;
    fit.lostLines = best.lostLines;
    const qsizetype shown = n - best.lostLines;
    for (qsizetype i = 0; i < shown; ++i) {
        const double width = widthOf(i) * scale;
        if (width <= fit.columnWidthMm + Slack)
            continue;
        // The part of the line inside its column, in the measuring size.
        const double offset = alignedOffset(fit.columnWidthMm, width, align);
        const qsizetype within =
            layout.charsWithin(lines.at(i), -offset / scale, (fit.columnWidthMm - offset) / scale);
        fit.lostChars += lines.at(i).size() - within;
    }
    return fit;
}

} // namespace tavori
