#pragma once

#include "dialogs/frmMusic.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "render/PreviewElements.h"
#include "shell/Commands.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QPrinter;

namespace tavori {

class ActivationWatch;
class ClientArea;
class LabelHistory;
class PreviewPicture;

// What start-up did with the argument. The window goes on whatever happened;
// the batch modes report it.
struct StartUpResult
{
    enum Kind
    {
        NoFile,         // no argument, or one that names no file
        Read,           // the label file was read
        UnknownVersion, // "Data File Error." was shown
        Failed,         // the file could not be read; error says why
    };
    Kind kind = NoFile;
    QString error;
};

// The main window: the to-scale preview of the shown side, the menus and the
// toolbar, start-up, redrawing on activation and leaving.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // What the window is built with: everything, or only what drawing and
    // printing the card need (the batch modes: no menus, toolbar or icon).
    enum class Build
    {
        Whole,
        CardOnly,
    };

    frmMain(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
            CommonDialogBackend& choosers, QWidget* parent = nullptr, Build build = Build::Whole);
    ~frmMain() override;

    LabelDocument& doc() { return m_doc; }
    RunState& state() { return m_state; }
    MessageBoxes& messages() { return m_messages; }
    ModalRunner& modal() { return m_modal; }
    // The chooser backend that every common dialog object of the program uses,
    // this window's CMDialog1 and each text style dialog's own.
    CommonDialogBackend& choosers() { return m_choosers; }
    // The common dialog object of this window, shared by the CSV commands, the
    // illustration command and printer set-up.
    CommonDialog& CMDialog1() { return m_cmDialog; }
    // The printer that printer set-up configures and every print of the run uses.
    QPrinter& printer();

    // The client area, measured in millimetres, where the preview elements lie.
    QWidget* client() const;
    PreviewPicture* Picture1() const { return m_elements.Picture1; }
    // Every preview element, as DrawFront and DrawRear place them.
    const PreviewElements& elements() const { return m_elements; }

    // Start-up steps 1 to 7: the line break, a new label, the argument split at
    // its last "/" into strPath and strFileName, and that file read. A failure
    // is not shown (the reader shows "Data File Error." itself); it is returned.
    StartUpResult startUp(const QString& argument);
    // Sets the caption of the shown side and draws it.
    void ShowSide();
    void showFront();
    void showRear();

    // Writes "backup.cdb" into strPath (strFileMode becomes "保存", strFileName
    // is given back its value). Returns the reason when it could not be written.
    QString writeBackupLabelFile();

    // Ends the program without the question, as when the desktop session ends
    // or the program is told to stop: the backup is written as leaving writes
    // it (a failure goes to standard error, since nobody can be asked), the
    // database dialog and any open dialog or message box close, and left() is
    // emitted. Returns whether the backup was written.
    bool endWithoutQuestion();

    // What a click on a preview element runs; tests put a recorder here.
    using CommandRunner = std::function<void(frmMain&, Command)>;
    void setCommandRunner(CommandRunner runner) { m_runCommand = std::move(runner); }

    // Undo and redo of the label over the whole run.
    LabelHistory& history() { return *m_history; }

    // The track list dialog's choices and choosers, kept for the run.
    MusicSession& music() { return m_music; }

    // The modeless database dialog while it is open; leaving closes it.
    QPointer<QWidget>& databaseDialog() { return m_databaseDialog; }

signals:
    // Leaving was confirmed: the program ends.
    void left();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    LabelDocument& m_doc;
    RunState& m_state;
    MessageBoxes& m_messages;
    ModalRunner& m_modal;
    CommonDialogBackend& m_choosers;
    CommonDialog m_cmDialog;
    std::unique_ptr<QPrinter> m_printer;
    ClientArea* m_client = nullptr;
    PreviewElements m_elements;
    ActivationWatch* m_activation = nullptr;
    LabelHistory* m_history = nullptr;
    CommandRunner m_runCommand;
    bool m_drawing = false;
    bool m_shown = false;
    bool m_leaving = false;
    bool m_ended = false;
    bool m_endBackupWritten = false;
    QPointer<QWidget> m_databaseDialog;
    MusicSession m_music;
};

} // namespace tavori
