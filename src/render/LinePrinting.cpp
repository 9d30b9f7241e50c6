#include "render/LinePrinting.h"

#include "document/Numbers.h"
#include "render/CardGeometry.h"
#include "render/PrintSurface.h"

namespace tavori {

namespace {
// No paper the program prints on reaches this far from the page's corner: a
// line that starts further down, or the part of a line further out to either
// side, falls off any page. Not measuring or drawing it keeps a label with a
// huge index or a title of megabytes as quick to print as any other.
constexpr double PageReachMm = 2000;
// A line up to this many characters is measured and printed whole, as it always
// was; a longer one is measured in pieces of this size.
constexpr qsizetype ChunkChars = 4096;

double reach(PrintSurface& surface, bool across)
{
    if (surface.ScaleMode() == PrintSurface::Millimetres)
        return PageReachMm;
    const double twipsPerPixel = across ? surface.TwipsPerPixelX() : surface.TwipsPerPixelY();
    return PageReachMm * (1440 / 25.4) / twipsPerPixel;
}

// Prints a piece too long to measure at once: it is measured chunk by chunk
// only as far as its place and the page need, and only the chunks that reach
// onto the page are drawn, from where they stand. Its line break is kept.
void printLongPiece(PrintSurface& surface, QStringView body, QStringView lineBreak, qint16 align)
{
    const double far = reach(surface, true);
    // Chunk k runs from bounds[k] to bounds[k + 1] and ends widths[k] from the
    // start of the piece; a chunk never splits a surrogate pair.
    QList<qsizetype> bounds{0};
    QList<double> widths;
    const auto measureNext = [&] {
        const qsizetype from = bounds.last();
        qsizetype to = std::min(body.size(), from + ChunkChars);
        if (to < body.size() && body.at(to - 1).isHighSurrogate())
            --to;
        bounds.append(to);
        const double before = widths.isEmpty() ? 0 : widths.last();
        widths.append(before + surface.TextWidth(body.mid(from, to - from).toString()));
    };
    const auto measuredAll = [&] { return bounds.last() == body.size(); };

    double x = CardGeometry::ColumnLeft;
    if (align == 1 || align == 2) {
        // The place needs the whole width; once that lies beyond what the
        // offset can hold, pieceX refuses it and the rest does not matter.
        while (!measuredAll()) {
            measureNext();
            pieceX(widths.last(), align);
        }
        x = pieceX(widths.last(), align);
    }
    qsizetype first = 0;
    for (;; ++first) {
        if (first == widths.size())
            measureNext();
        if (x + widths[first] > -far || (measuredAll() && first + 1 == widths.size()))
            break;
    }
    qsizetype last = first;
    while (x + widths[last] < far) {
        if (last + 1 == widths.size()) {
            if (measuredAll())
                break;
            measureNext();
        }
        ++last;
    }
    surface.setCurrentX(x + (first == 0 ? 0 : widths[first - 1]));
    const QStringView shown = body.mid(bounds[first], bounds[last + 1] - bounds[first]);
    surface.PrintOn(shown.toString() + lineBreak.toString());
}
} // namespace

QStringList linePieces(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            pieces.append(text.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    pieces.append(text.mid(start));
    return pieces;
}

double pieceX(double width, qint16 align)
{
    double offset = 0;
    if (align == 1)
        offset = (CardGeometry::ColumnWidth - width) / 2;
    else if (align == 2)
        offset = CardGeometry::ColumnWidth - width;
    const std::optional<qint16> n = roundToInt16(offset);
    if (!n)
        throw PrintError(
            QStringLiteral("行の位置 %1 mm が用紙に収まりません。").arg(offset, 0, 'g', 10));
    return CardGeometry::ColumnLeft + *n;
}

void PrintLines(PrintSurface& surface, const QString& text, qint16 align)
{
    const double bottom = reach(surface, false);
    qsizetype start = 0;
    while (surface.CurrentY() < bottom) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = lf < 0 ? text.size() : lf + 1;
        const QStringView piece = QStringView(text).mid(start, end - start);
        // The break at the end of a piece, with the CR before its LF.
        qsizetype bodyLength = piece.size();
        if (lf >= 0) {
            --bodyLength;
            if (bodyLength > 0 && piece.at(bodyLength - 1) == QLatin1Char('\r'))
                --bodyLength;
        }
        if (bodyLength <= ChunkChars) {
            const QString whole = piece.toString();
            surface.setCurrentX(pieceX(surface.TextWidth(whole), align));
            surface.PrintOn(whole);
        } else {
            printLongPiece(surface, piece.first(bodyLength), piece.sliced(bodyLength), align);
        }
        if (lf < 0)
            break;
        start = end;
    }
}

} // namespace tavori
