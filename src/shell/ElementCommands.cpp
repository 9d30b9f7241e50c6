#include "shell/Commands.h"

#include "dialogs/IllustrationCommand.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmRear.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdBack(frmMain& w)
{
    frmRear dlg(w.doc(), &w);
    w.modal().runModal(dlg);
}

void cmdLayout(frmMain& w)
{
    frmLayout dlg(w.doc(), &w);
    w.modal().runModal(dlg);
}

void cmdPicture(frmMain& w)
{
    IllustrationCommand(w.CMDialog1(), w.doc(), *w.Picture1(), w.messages());
}

} // namespace tavori
