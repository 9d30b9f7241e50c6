#include "shell/Commands.h"

#include "shell/HelpWindow.h"
#include "shell/WindowPlacement.h"
#include "shell/frmMain.h"

namespace tavori {

void cmdHelp(frmMain& w)
{
    // One help window per main window, kept while the window lives.
    auto* help = w.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new HelpWindow(&w);
        placeBeside(*help, w);
    }
    help->showTopic(0);
    bringForward(*help);
}

} // namespace tavori
