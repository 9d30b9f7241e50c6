#pragma once

#include "dialogs/frmMusic.h"
#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QString>
#include <memory>

namespace tavori::test {

// The program's forms, each made by its name over one document and run state,
// with scripted message boxes and choosers and a music session of their own.
class ProgramForms
{
public:
    // The form of that name (frmTitle, frmSong, frmHyoujun, frmRear, frmLayout,
    // frmMusic, frmCalibrate, frmDataBase, frmFilesel, frmAbout); nothing for
    // any other name.
    std::unique_ptr<QDialog> make(const QString& name);

    LabelDocument doc;
    RunState state;
    ScriptedMessageBoxes messages;
    ScriptedCommonDialogBackend choosers;
    MusicSession music;
    QPlainTextEdit index; // the file chooser's list of the label's files
};

} // namespace tavori::test
