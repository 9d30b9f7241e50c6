#pragma once

namespace tavori {

struct LabelDocument;
struct RunState;
class PrintSurface;
class PreviewPicture;

// Prints the front card on one page of the surface and ends it. The
// illustration is the picture the preview box holds, stretched to the box's
// size, and only when intWithPicture is -1. Catches nothing: the first refused
// operation ends the print before EndDoc.
void PrintFront(const LabelDocument& doc, const RunState& state, PrintSurface& surface,
                const PreviewPicture& Picture1);

} // namespace tavori
