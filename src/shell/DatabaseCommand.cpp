#include "shell/Commands.h"

#include "dialogs/frmDataBase.h"
#include "shell/LabelHistory.h"
#include "shell/Session.h"
#include "shell/WindowPlacement.h"
#include "shell/frmMain.h"

namespace tavori {

// The database dialog stays open beside the main window; opening it again
// brings the same dialog forward with its current record.
void cmdDatabase(Session& s)
{
    QPointer<QWidget>& open = s.databaseDialog();
    if (open) {
        bringForward(*open);
        return;
    }
    auto* dialog = new frmDataBase(
        s.doc(), s.messages(), [&s] { s.ShowSide(); }, s.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setStepRunner([&s](const QString& name, const std::function<void()>& body) {
        s.history().record(name, body);
    });
    if (!dialog->hasDatabase() && !dialog->waitsForDatabase()) {
        // What went wrong has been said; there is nothing to work on.
        delete dialog;
        return;
    }
    open = dialog;
    placeBeside(*dialog, *s.window());
    dialog->show();
}

} // namespace tavori
