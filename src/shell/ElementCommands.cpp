/*
 * Runs the dialogs for the label's elements, each modal over the main window and given the
 * session's document, and passes the illustration choice to IllustrationCommand.
 */
#include "shell/Commands.h"

#include "dialogs/IllustrationCommand.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmRear.h"
#include "shell/Session.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdBack(Session& s)
{
    frmRear dlg(s.doc(), s.window());
    s.modal().runModal(dlg);
}

void cmdLayout(Session& s)
{
    frmLayout dlg(s.doc(), s.window());
    s.modal().runModal(dlg);
}

void cmdPicture(Session& s)
{
    IllustrationCommand(s.CMDialog1(), s.doc(), *s.window()->Picture1(), s.messages());
}

} // namespace tavori
