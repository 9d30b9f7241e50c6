#include "document/DatedBackups.h"
#include "shell/BatchModes.h"
#include "shell/Commands.h"
#include "shell/SessionEnd.h"
#include "shell/frmMain.h"

#include <QApplication>

namespace tavori {

int runWindow(const QString& argument)
{
    // Whether the last run ended without leaving as it should (a signal, a
    // crash, a backup that failed), told before this run leaves its own mark.
    const bool lastEndedBadly = DatedBackups::lastRunEndedBadly();
    DatedBackups::beginRun();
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
    // An end from outside may come at any time, even while a message box of
    // start-up is open; the program then ends there. A backup that could not
    // be written makes the end a failure.
    bool ended = false;
    int endStatus = ExitDone;
    const SessionEnd sessionEnd([&] {
        ended = true;
        endStatus = window.endWithoutQuestion() ? ExitDone : ExitFailed;
    });
    window.startUp(argument);
    if (ended)
        return endStatus;
    window.show();
    offerEarlierContent(window.session());
    if (lastEndedBadly)
        offerNewestBackup(window.session());
    if (ended)
        return endStatus;
    const int status = QApplication::exec();
    if (ended)
        return endStatus;
    if (window.lastBackupWritten())
        DatedBackups::endRun();
    return status;
}

} // namespace tavori
