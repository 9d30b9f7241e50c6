#include "render/LinePrinting.h"

#include "render/CardGeometry.h"
#include "render/LongText.h"
#include "render/PrintSurface.h"

#include <cmath>

namespace tavori {

namespace {
// Long lines are measured and drawn only as far as they can reach onto paper,
// in the unit of ScaleMode.
double reach(PrintSurface& surface, bool across)
{
    if (surface.ScaleMode() == PrintSurface::Millimetres)
        return LongText::PageReachMm;
    const double twipsPerPixel = across ? surface.TwipsPerPixelX() : surface.TwipsPerPixelY();
    return LongText::PageReachMm * (1440 / 25.4) / twipsPerPixel;
}

// A piece too long to measure at once: measured only as far as its place and
// the page need, and only its part that reaches onto the page printed, from
// where that part stands. Its line break is kept.
void printLongPiece(PrintSurface& surface, QStringView body, QStringView lineBreak, qint16 align)
{
    LongText text(body, [&](QStringView chunk) { return surface.TextWidth(chunk.toString()); });
    double x = CardGeometry::ColumnLeft;
    if (align == 1 || align == 2) {
        // The place needs the whole width.
        double width = 0;
        while (!text.measuredAll())
            width = text.measureNext();
        x = pieceX(width, align);
    }
    const LongText::Part part = text.reaching(x, reach(surface, true));
    surface.setCurrentX(part.x);
    surface.PrintOn(part.text.toString() + lineBreak.toString());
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
    if (!std::isfinite(offset))
        throw PrintError(QStringLiteral("行の幅が数値ではありません。"));
    // The default rounding mode takes a half to the even neighbour.
    return CardGeometry::ColumnLeft + std::nearbyint(offset);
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
        if (bodyLength <= LongText::ChunkChars) {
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
