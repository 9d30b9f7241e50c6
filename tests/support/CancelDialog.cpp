/*
 * Closes a dialog or clicks its button, so that the dialog's own handlers run as they do for a
 * user.
 */
#include "support/CancelDialog.h"

#include <QPushButton>
#include <QWidget>

namespace tavori::test {

void cancelDialog(QWidget& dialog, bool closeBox)
{
    if (closeBox) {
        dialog.close();
        return;
    }
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cmdNG"));
    // qFatal ends the test program, so a missing button cannot pass for a cancelled dialog.
    if (!cancel)
        qFatal("%s has no cmdNG", qPrintable(dialog.objectName()));
    cancel->click();
}

} // namespace tavori::test
