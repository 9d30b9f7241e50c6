#pragma once

#include <QIcon>
#include <QPixmap>

namespace tavori {

// The image list ImageList1 of the toolbar: fifteen pictures of 16 x 16, kept
// as SVG designs (src/shell/toolbar) and drawn at 1x and 2x when building.
namespace ImageList1 {
constexpr int Count = 15;
// Picture 1 to 15 (a toolbar button refers to its picture by number), at every
// scale it was drawn for; any other number gives a null icon.
QIcon icon(int number);
// The picture at 16 x 16 and scale 1; a null pixmap for another number.
QPixmap picture(int number);
} // namespace ImageList1

} // namespace tavori
