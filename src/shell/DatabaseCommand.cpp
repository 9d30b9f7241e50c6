#include "shell/Commands.h"

#include "dialogs/frmDataBase.h"
#include "shell/LabelHistory.h"
#include "shell/WindowPlacement.h"
#include "shell/frmMain.h"

namespace tavori {

// The database dialog stays open beside the main window; opening it again
// brings the same dialog forward with its current record.
void cmdDatabase(frmMain& w)
{
    QPointer<QWidget>& open = w.databaseDialog();
    if (open) {
        bringForward(*open);
        return;
    }
    auto* dialog = new frmDataBase(
        w.doc(), w.messages(), [&w] { w.ShowSide(); }, &w);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setStepRunner([&w](const QString& name, const std::function<void()>& body) {
        w.history().record(name, body);
    });
    if (!dialog->hasDatabase() && !dialog->waitsForDatabase()) {
        // What went wrong has been said; there is nothing to work on.
        delete dialog;
        return;
    }
    open = dialog;
    placeBeside(*dialog, w);
    dialog->show();
}

} // namespace tavori
