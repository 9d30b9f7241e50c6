#pragma once

#include <QPixmap>

namespace tavori {

// The image list ImageList1 of the toolbar: fifteen 16 x 16 pictures, drawn
// here so that their sources stay readable and editable.
namespace ImageList1 {
constexpr int Count = 15;
// Picture 1 to 15 (a toolbar button refers to its picture by number); any
// other number gives a null pixmap.
QPixmap picture(int number);
} // namespace ImageList1

} // namespace tavori
