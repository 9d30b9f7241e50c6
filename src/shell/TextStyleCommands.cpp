#include "shell/Commands.h"

#include "dialogs/frmHyoujun.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "shell/frmMain.h"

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
    // The file selection dialog is wired in here once it exists.
    frmSong dlg(
        w.doc(), w.state(), w.messages(), w.choosers(), [](QPlainTextEdit&) {}, &w);
    w.modal().runModal(dlg);
}

} // namespace tavori
