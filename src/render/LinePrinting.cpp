#include "render/LinePrinting.h"

#include "document/Numbers.h"
#include "render/CardGeometry.h"
#include "render/PrintSurface.h"

namespace tavori {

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
        throw PrintError(QStringLiteral("A line offset of %1 mm does not fit the page.")
                             .arg(offset, 0, 'g', 10));
    return CardGeometry::ColumnLeft + *n;
}

void PrintLines(PrintSurface& surface, const QString& text, qint16 align)
{
    for (const QString& piece : linePieces(text)) {
        surface.setCurrentX(pieceX(surface.TextWidth(piece), align));
        surface.PrintOn(piece);
    }
}

} // namespace tavori
