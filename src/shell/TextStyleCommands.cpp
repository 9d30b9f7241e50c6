#include "shell/Commands.h"

#include "dialogs/frmHyoujun.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "shell/Session.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"

#include <QPlainTextEdit>

namespace tavori {

void cmdHyoujun(Session& s)
{
    frmHyoujun dlg(s.doc(), s.messages(), s.choosers(), s.window());
    s.modal().runModal(dlg);
}

void cmdTitle(Session& s)
{
    frmTitle dlg(s.doc(), s.messages(), s.choosers(), s.window());
    s.modal().runModal(dlg);
}

void cmdIndex(Session& s)
{
    // DirChk and FileChk open the file selection dialog over the index dialog;
    // it appends its listing to the index box only.
    const auto openFileSelection = [&s](QPlainTextEdit& target) {
        frmFilesel files(s.doc(), s.state(), s.messages(), &target, target.window());
        s.modal().runModal(files);
    };
    frmSong dlg(s.doc(), s.state(), s.messages(), s.choosers(), openFileSelection, s.window());
    s.modal().runModal(dlg);
}

} // namespace tavori
