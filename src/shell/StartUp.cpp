/*
 * Builds the starting state in a fixed order: defaults first, then the split argument, then the
 * label file read over the new label. The result starts as NoFile, so both early returns report
 * that and leave the new label in place.
 */
#include "shell/StartUp.h"

#include "document/CommandLineArgument.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/RunState.h"

namespace tavori {

StartUpResult startUp(LabelDocument& doc, RunState& state, MessageBoxes& messages,
                      const QString& argument)
{
    // The help file needs no setting: the help window carries its own pages.
    state.strCrLf = QStringLiteral("\r\n");
    NewDocument(doc, state);

    StartUpResult result;
    if (argument.isEmpty()) {
        state.strPath.clear();
        return result;
    }
    takeArgument(argument, state);
    // An argument ending in "/" names a folder only: strPath is set, but nothing is read.
    if (state.strFileName.isEmpty())
        return result;
    // Only LabelFileError becomes Failed; another exception would reach the caller.
    try {
        result.kind = LoadLabelFile(doc, state, messages) == LoadOutcome::UnknownVersion
                          ? StartUpResult::UnknownVersion
                          : StartUpResult::Read;
    } catch (const LabelFileError& e) {
        result.kind = StartUpResult::Failed;
        result.error = e.message();
    }
    return result;
}

} // namespace tavori
