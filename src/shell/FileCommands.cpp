#include "shell/Commands.h"

#include "document/NewDocument.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdNew(frmMain& w)
{
    NewDocument(w.doc(), w.state());
    w.ShowSide();
}

void cmdSave(frmMain&) {}
void cmdLoad(frmMain&) {}

void cmdQuit(frmMain& w)
{
    w.close();
}

void cmdAbout(frmMain&) {}

} // namespace tavori
