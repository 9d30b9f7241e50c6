#pragma once

class QPainter;

namespace tavori {

struct CardDescription;

// The one painter of cards: paints a description on any QPainter, the main
// window's, a printer's, a PDF writer's, an image's. The painter works in
// device pixels, of which there are dpiX and dpiY to the inch; a transform the
// painter already holds (a printer's calibration, a zoom) moves and scales
// everything painted.
namespace CardRenderer {
void paint(QPainter& painter, const CardDescription& card, double dpiX, double dpiY);
} // namespace CardRenderer

} // namespace tavori
