#pragma once

#include <QPointF>
#include <QString>

namespace tavori {

class PrintSurface;

// The page that shows where a printer puts the program's millimetres: the
// front card's frame with a millimetre ruler along its top and left edges,
// numbered in millimetres from the paper's edges, and a crosshair at its
// centre. Positions are in millimetres from the paper's top-left corner.
namespace TestPageLayout {
constexpr double FrameLeft = 20;
constexpr double FrameTop = 20;
constexpr double FrameSize = 120;
constexpr double CrossX = FrameLeft + FrameSize / 2;
constexpr double CrossY = FrameTop + FrameSize / 2;
constexpr double CrossArm = 10;
} // namespace TestPageLayout

// Prints the test page and ends it. origin is where the surface's origin lies
// on the paper (mm); remark is printed under the frame (the printer and the
// calibration the page is printed with: what is measured on it is a shift to
// add to that).
void PrintTestPage(PrintSurface& surface, QPointF origin, const QString& remark);

} // namespace tavori
