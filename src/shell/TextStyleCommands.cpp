#include "shell/Commands.h"

#include "dialogs/frmHyoujun.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"

#include <QPlainTextEdit>

namespace tavori {

void cmdHyoujun(frmMain& w)
{
    frmHyoujun dlg(w.doc(), w.messages(), w.choosers(), &w);
    w.modal().runModal(dlg);
}

void cmdTitle(frmMain& w)
{
    frmTitle dlg(w.doc(), w.messages(), w.choosers(), &w);
    w.modal().runModal(dlg);
}

void cmdIndex(frmMain& w)
{
    // DirChk and FileChk open the file selection dialog over the index dialog;
    // it appends its listing to the index box only.
    const auto openFileSelection = [&w](QPlainTextEdit& target) {
        frmFilesel files(w.doc(), w.state(), w.messages(), &target, target.window());
        w.modal().runModal(files);
    };
    frmSong dlg(w.doc(), w.state(), w.messages(), w.choosers(), openFileSelection, &w);
    w.modal().runModal(dlg);
}

} // namespace tavori
