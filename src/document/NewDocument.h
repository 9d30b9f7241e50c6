#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"

namespace tavori {

// Puts the label and the run state into the state of a new, empty label.
// strPath, strCrLf and intWithPicture are left as they are.
void NewDocument(LabelDocument& doc, RunState& state);

// Sets the fields that some label file version does not carry, as the label file
// reader does before it reads: to a new label's values, except that the title's
// back colour becomes the window background colour, where a new label has white.
void setFieldsSomeVersionLacks(LabelDocument& doc);

} // namespace tavori
