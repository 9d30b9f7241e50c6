#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavori {

class TextLayout;

// How a long index is made to fit its band: flowed column by column into up
// to five columns with a gutter between them, and made smaller in half-point
// steps, down to 6 pt, until every line stands whole inside the band. A list
// that fits as it is stays as it is. Widths and heights come from the shared
// text layout, which measures by the font's design metrics, so the window and
// the paper flow the lines the same way.
struct IndexFit
{
    static constexpr int MaxColumns = 5;
    static constexpr double MinPoints = 6;
    static constexpr double PointStep = 0.5;
    static constexpr double GutterMm = 3;

    // The index drawn as without fitting: one column at its own size.
    bool unchanged = true;
    // The whole list stands inside the band.
    bool fits = true;
    double points = 0;
    int columns = 1;
    qsizetype rows = 0; // lines per column; the last column may hold fewer
    double columnWidthMm = 0;
    double lineSpacingMm = 0;
    QRectF band;
    qint16 align = 0;
    qsizetype lineCount = 0;

    // What does not fit even at the smallest size: lines past the last column
    // and characters past the edge of their column.
    qsizetype lostLines = 0;
    qsizetype lostChars = 0;

    // The cell line i stands in (millimetres), empty for a line past the last column.
    QRectF cell(qsizetype i) const;
    // The left edge of line i of the given width at the fitted size, aligned
    // within its column as the index is aligned across the card.
    double lineLeftMm(qsizetype i, double widthMm) const;
};

// The lines of an index as they are drawn: split at its line breaks, without
// the empty lines that end it (they show nothing).
QStringList indexLines(const QString& crlfText);

// The part of a line that fitting measures and draws: a line of megabytes
// is cut to its first chunk, far wider than any band already.
QString fittedText(const QString& line);

// Fits the lines in the band (millimetres). layout measures in the index's
// own font at its own size, points; align 0 left, 1 centred, 2 right.
IndexFit fitIndex(const QStringList& lines, const TextLayout& layout, double points,
                  const QRectF& band, qint16 align);

} // namespace tavori
