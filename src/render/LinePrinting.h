#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavori {

class PrintSurface;

// The pieces a title or index is printed in: cut after every LF, the LF kept
// with its piece, so "a\r\nb\r\n" gives "a\r\n", "b\r\n" and "".
QStringList linePieces(const QString& text);

// The x at which a piece of width w starts in the 116 mm column for an
// alignment (0 left, 1 centred, 2 right): 5.5 plus a whole number of
// millimetres, a half going to the even neighbour. A piece wider than tens of
// metres starts far off the page, and prints what of it falls on the paper.
// Throws PrintError when the width is no number.
double pieceX(double width, qint16 align);

// Prints the text piece by piece from the surface's CurrentY, each piece placed
// by its own width; the line break at the end of a piece moves the next one
// down a line.
void PrintLines(PrintSurface& surface, const QString& text, qint16 align);

} // namespace tavori
