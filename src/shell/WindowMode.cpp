#include "shell/BatchModes.h"
#include "shell/SessionEnd.h"
#include "shell/frmMain.h"

#include <QApplication>

namespace tavori {

int runWindow(const QString& argument)
{
    LabelDocument doc;
    RunState state;
    QtMessageBoxes messages;
    ExecModalRunner modal;
    QtCommonDialogBackend choosers;
    Session session(doc, state, messages, modal, choosers);
    frmMain window(session);
    choosers.setParent(&window);
    messages.setParent(&window);
    // Other windows of the program (help, database) end with it.
    QObject::connect(&window, &frmMain::left, qApp, &QCoreApplication::quit);
    const SessionEnd sessionEnd([&window] { window.endWithoutQuestion(); });
    window.startUp(argument);
    window.show();
    return QApplication::exec();
}

} // namespace tavori
