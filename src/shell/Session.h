#pragma once

#include "dialogs/frmMusic.h"
#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"

#include <QPointer>
#include <memory>

class QPrinter;
class QWidget;

namespace tavori {

class LabelHistory;
class frmMain;

// What the commands work on over the whole run, apart from the window that
// shows it: the label and the run state, the history of the label, how
// messages are shown and dialogs run, the choosers and the common dialog
// object, the printer, the track list dialog's choices and the open database
// dialog. The main window shows the session's label; a run without a window
// (the batch modes) has a session all the same.
class Session
{
public:
    Session(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
            CommonDialogBackend& choosers);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    LabelDocument& doc() { return m_doc; }
    RunState& state() { return m_state; }
    MessageBoxes& messages() { return m_messages; }
    ModalRunner& modal() { return m_modal; }
    // The chooser backend that every common dialog object of the program uses,
    // the session's CMDialog1 and each text style dialog's own.
    CommonDialogBackend& choosers() { return m_choosers; }
    // The common dialog object shared by the CSV commands, the illustration
    // command and printer set-up.
    CommonDialog& CMDialog1() { return m_cmDialog; }
    // The printer that printer set-up configures and every print of the run uses.
    QPrinter& printer();
    // Undo and redo of the label over the whole run.
    LabelHistory& history() { return *m_history; }
    // The track list dialog's choices and choosers, kept for the run.
    MusicSession& music() { return m_music; }
    // The modeless database dialog while it is open; leaving closes it.
    QPointer<QWidget>& databaseDialog() { return m_databaseDialog; }

    // Draws the shown side on the window, when there is one.
    void ShowSide();
    // Writes "backup.cdb" into strPath (strFileMode becomes "保存", strFileName
    // is given back its value) and keeps a dated copy of it (DatedBackups). A
    // label with a character code page 932 cannot hold is backed up in UTF-8.
    // Returns the reason when backup.cdb could not be written.
    QString writeBackupLabelFile();
    // Whether the last backup written reached backup.cdb.
    bool lastBackupWritten() const { return m_lastBackupWritten; }

    // The main window that shows the label; the batch modes have none.
    frmMain* window() const { return m_window; }
    void setWindow(frmMain* window) { m_window = window; }

private:
    LabelDocument& m_doc;
    RunState& m_state;
    MessageBoxes& m_messages;
    ModalRunner& m_modal;
    CommonDialogBackend& m_choosers;
    CommonDialog m_cmDialog;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<LabelHistory> m_history;
    MusicSession m_music;
    QPointer<QWidget> m_databaseDialog;
    frmMain* m_window = nullptr;
    bool m_lastBackupWritten = false;
};

} // namespace tavori
