#pragma once

namespace tavori {

struct LabelDocument;
class MessageBoxes;
struct PreviewElements;

// Shows the rear card of the label (upright, a spine strip across its top and
// its bottom) on the preview elements, in the millimetres that rear printing
// uses. Writes only strStdFont, and only when the standard font cannot be applied.
void DrawRear(const PreviewElements& e, LabelDocument& doc, MessageBoxes& messages);

} // namespace tavori
