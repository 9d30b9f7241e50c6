/*
 * Runs dialogs either through exec() or by a queued script that shows, drives and closes them
 * without blocking.
 */
#include "platform/ModalRunner.h"

#include <QDialog>

namespace tavori {

int ExecModalRunner::runModal(QDialog& dialog)
{
    return dialog.exec();
}

int ScriptedModalRunner::runModal(QDialog& dialog)
{
    ran.append(dialog.objectName());
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (steps.isEmpty()) {
        dialog.close();
    } else {
        // Taken off the queue before it runs, so a dialog opened inside the step gets the next
        // one.
        const Step step = steps.dequeue();
        step(dialog);
        if (dialog.isVisible())
            dialog.close();
    }
    dialog.hide();
    return dialog.result();
}

} // namespace tavori
