#pragma once

#include "render/CardDescription.h"

namespace tavori {

class PreviewElement;
struct PreviewElements;

// The card the preview elements show, as the main window shows it: each shown
// element in the order they lie, named as the program names it. A label or
// text box is its back colour over its place and its text broken at its width,
// cut off at its edges; a line element is a line one pixel wide; the
// illustration box is white under its picture, unscaled and cut off at its
// edges. Places are the elements' millimetres; boxes and cuts stand on the
// whole screen pixels the window has always put them on.
CardDescription describePreview(const PreviewElements& e);
// What one element shows, whether hidden or not, as describePreview has it.
CardDescription describeElement(const PreviewElement& element);

} // namespace tavori
