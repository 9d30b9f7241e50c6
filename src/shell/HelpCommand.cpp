#include "shell/Commands.h"

#include "shell/HelpWindow.h"
#include "shell/Session.h"
#include "shell/WindowPlacement.h"
#include "shell/frmMain.h"

#include <QApplication>

namespace tavori {

void cmdHelp(Session& s)
{
    // One help window per main window, kept while the window lives.
    auto* help = s.window()->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new HelpWindow(s.window());
        placeBeside(*help, *s.window());
    }
    // Over a dialog that the program waits for, the viewer must take input
    // too, so it stands over that dialog until it is closed; over the main
    // window it stays beside it, as a program of its own would.
    const Qt::WindowModality modality =
        QApplication::activeModalWidget() ? Qt::ApplicationModal : Qt::NonModal;
    if (help->windowModality() != modality) {
        help->hide();
        help->setWindowModality(modality);
    }
    help->showTopic(0);
    bringForward(*help);
}

} // namespace tavori
