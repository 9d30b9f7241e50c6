#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"

namespace tavori {

// Puts the label and the run state into the state of a new, empty label.
// strPath, strCrLf and intWithPicture are left as they are.
void NewDocument(LabelDocument& doc, RunState& state);

} // namespace tavori
