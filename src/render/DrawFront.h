#pragma once

namespace tavori {

struct LabelDocument;
class MessageBoxes;
struct PreviewElements;

// Shows the front card of the label on the preview elements, in the
// millimetres that front printing uses. Writes only strStdFont, and only
// when the standard font cannot be applied.
void DrawFront(const PreviewElements& e, LabelDocument& doc, MessageBoxes& messages);

} // namespace tavori
