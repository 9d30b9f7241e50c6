/*
 * Handles the screen ruler dialog and the check marks of the zoom commands, both through the main
 * window passed in.
 */
#include "shell/Commands.h"

#include "dialogs/frmScreenRuler.h"
#include "shell/CardScrollArea.h"
#include "shell/MainMenus.h"
#include "shell/Session.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QActionGroup>

namespace tavori {

void cmdScreenRuler(frmMain& w)
{
    frmScreenRuler dialog(w.messages(), w.screen(), &w);
    // The zoom is applied again only after the dialog is accepted; cancelling leaves the card as
    // drawn.
    if (w.modal().runModal(dialog) == QDialog::Accepted)
        w.cardArea()->applyZoom();
}

void markZoomItems(frmMain& w)
{
    auto* group = new QActionGroup(&w);
    group->setObjectName(QStringLiteral("grpZoom"));
    group->setExclusive(true);
    for (Command c : {Command::ZoomRealSize, Command::ZoomFit, Command::Zoom50, Command::Zoom75,
                      Command::Zoom100, Command::Zoom150, Command::Zoom200}) {
        // A command without an action is skipped, so the group may hold fewer items.
        if (QAction* action = commandAction(w, c)) {
            action->setCheckable(true);
            group->addAction(action);
        }
    }
    // Checked last, once it is in the exclusive group, so that the group keeps it as the single
    // marked item.
    if (QAction* shown = commandAction(w, Command::Zoom100))
        shown->setChecked(true);
}

} // namespace tavori
