#pragma once

#include "render/CardGeometry.h"

#include <QRectF>
#include <vector>

namespace tavori {

// The wrap-around insert of a DVD case, in millimetres from its top-left
// corner as it lies flat, printed side up: the back (the index) on the left,
// the spine, the front (title and picture) on the right.
namespace DvdGeometry {
constexpr double Width = 273;
constexpr double Height = 183;
constexpr double Spine = 14;
constexpr double Panel = (Width - Spine) / 2; // 129.5
constexpr double SpineLeft = Panel;
constexpr double SpineRight = Panel + Spine;
// Text and picture keep this far inside each panel's edges.
constexpr double Margin = 6;
// The title's band on the front, and the gap between it and the picture.
constexpr double TitleBand = 30;
constexpr double BandGap = 3;

QRectF backPanel();
QRectF spine();
QRectF frontPanel();

// The insert alone on A4 landscape, centred, with crop marks at its corners and
// fold marks at both ends of the spine's folds, like the two-card sheet's.
namespace Sheet {
constexpr double PaperWidth = 297;
constexpr double PaperHeight = 210;
constexpr double CutLeft = (PaperWidth - Width) / 2;  // 12
constexpr double CutTop = (PaperHeight - Height) / 2; // 13.5
QRectF cut();
std::vector<CardGeometry::Segment> cropMarks();
std::vector<CardGeometry::Segment> foldMarks();
} // namespace Sheet
} // namespace DvdGeometry

} // namespace tavori
