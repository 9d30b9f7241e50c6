#include "shell/Commands.h"

#include "document/NewDocument.h"
#include "shell/Session.h"
#include "shell/frmAbout.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdNew(Session& s)
{
    NewDocument(s.doc(), s.state());
    // A new label comes front side up, also from the disc or the DVD insert.
    if (frmMain* w = s.window())
        w->showFront();
    else
        s.ShowSide();
}

namespace {
void openFileSelection(Session& s, const QString& mode)
{
    s.state().strFileMode = mode;
    frmFilesel dlg(s.doc(), s.state(), s.messages(), nullptr, s.window());
    s.modal().runModal(dlg);
}
} // namespace

void cmdSave(Session& s)
{
    openFileSelection(s, QStringLiteral("保存"));
}

void cmdLoad(Session& s)
{
    openFileSelection(s, QStringLiteral("読込"));
}

void cmdQuit(Session& s)
{
    s.window()->close();
}

void cmdAbout(Session& s)
{
    frmAbout dlg(s.window());
    s.modal().runModal(dlg);
}

} // namespace tavori
