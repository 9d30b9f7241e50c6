#include "shell/Commands.h"

#include "document/NewDocument.h"
#include "shell/frmAbout.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdNew(frmMain& w)
{
    NewDocument(w.doc(), w.state());
    w.ShowSide();
}

namespace {
void openFileSelection(frmMain& w, const QString& mode)
{
    w.state().strFileMode = mode;
    frmFilesel dlg(w.doc(), w.state(), w.messages(), nullptr, &w);
    w.modal().runModal(dlg);
}
} // namespace

void cmdSave(frmMain& w)
{
    openFileSelection(w, QStringLiteral("保存"));
}

void cmdLoad(frmMain& w)
{
    openFileSelection(w, QStringLiteral("読込"));
}

void cmdQuit(frmMain& w)
{
    w.close();
}

void cmdAbout(frmMain& w)
{
    frmAbout dlg(&w);
    w.modal().runModal(dlg);
}

} // namespace tavori
