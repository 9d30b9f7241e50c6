#pragma once

#include "render/CardGeometry.h"

namespace tavori {

struct LabelDocument;
class PrintSurface;
class PreviewPicture;

// The steps both cards print the same way, in the order the cards print them.
namespace PrintSteps {
// DrawStyle intBorderStyle - 1 (0 is refused as -1), the segments, DrawStyle 0.
void frameStyle(const LabelDocument& doc, PrintSurface& surface);
// FontName, FontSize, FontBold, FontItalic of the standard set, then ForeColor.
void standardFontSet(const LabelDocument& doc, PrintSurface& surface);
// strRear at (5.5, y), the form that ends the line.
void spineLine(const LabelDocument& doc, PrintSurface& surface, double y);
// The title back box (not for white or the window background colour), the
// title and the index.
void titleAndIndex(const LabelDocument& doc, PrintSurface& surface, const BandTops& bands);
// The illustration over its band, in whole device pixels.
void illustration(PrintSurface& surface, const PreviewPicture& Picture1, double top);
} // namespace PrintSteps

} // namespace tavori
