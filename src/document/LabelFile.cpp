#include "document/LabelFile.h"

#include "platform/MessageBoxes.h"

namespace tavori {

void SaveLabelFile(const LabelDocument&, const RunState& state)
{
    throw LabelFileError(
        QStringLiteral("%1: the label file writer is not built yet").arg(state.labelFilePath()));
}

LoadOutcome LoadLabelFile(LabelDocument&, const RunState& state, MessageBoxes&)
{
    throw LabelFileError(
        QStringLiteral("%1: the label file reader is not built yet").arg(state.labelFilePath()));
}

} // namespace tavori
