#include "shell/Commands.h"

#include "shell/HelpWindow.h"
#include "shell/Session.h"
#include "shell/WindowPlacement.h"
#include "shell/frmMain.h"

#include <QApplication>

namespace tavori {

namespace {
void showHelpAt(frmMain& w, const QUrl& page)
{
    // One help window per main window, kept while the window lives.
    auto* help = w.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new HelpWindow(&w);
        placeBeside(*help, w);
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
    help->showPage(page);
    bringForward(*help);
}
} // namespace

void cmdHelp(Session& s)
{
    if (s.window())
        showHelpAt(*s.window(), HelpWindow::topics().first().url);
}

void showHelpFor(frmMain& w, const QWidget* window)
{
    showHelpAt(w, HelpWindow::pageFor(window));
}

} // namespace tavori
