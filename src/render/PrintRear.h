#pragma once

namespace tavori {

struct LabelDocument;
struct RunState;
class PrintSurface;
class PreviewPicture;

// Prints the rear card, spine strips included, on one page of the surface and
// ends it; the illustration as for the front card. Catches nothing.
void PrintRear(const LabelDocument& doc, const RunState& state, PrintSurface& surface,
               const PreviewPicture& Picture1);

} // namespace tavori
