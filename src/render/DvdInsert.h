#pragma once

#include "render/CardPlan.h"

namespace tavori {

struct LabelDocument;

// The DVD insert made from the label's own content: the index down the back,
// the spine title up the spine in the standard font set (turned to read from
// top to bottom), the title and the picture on the front. Layouts 1 and 2 put
// the title above the picture, layout 3 below it. Lines that find no room are
// counted as dropped, the title's and the index's from their end.
CardPlan planDvdInsert(const LabelDocument& doc);

} // namespace tavori
