#pragma once

#include "dialogs/frmMusic.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "render/CardKind.h"
#include "render/PreviewElements.h"
#include "shell/Commands.h"
#include "shell/Session.h"
#include "shell/StartUp.h"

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

// The main window: the to-scale preview of the shown side, the menus and the
// toolbar, start-up, redrawing on activation and leaving.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    // What the window is built with: everything, or only what drawing and
    // printing the card need (no menus, toolbar or icon).
    enum class Build
    {
        Whole,
        CardOnly,
    };

    // The window of a session that lives apart from it (and longer).
    explicit frmMain(Session& session, QWidget* parent = nullptr, Build build = Build::Whole);
    // The window with a session of its own over these.
    frmMain(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
            CommonDialogBackend& choosers, QWidget* parent = nullptr, Build build = Build::Whole);
    ~frmMain() override;

    // What the commands work on; the window only shows it.
    Session& session() { return m_session; }
    // The session's parts, as the window's own code reaches them.
    LabelDocument& doc() { return m_session.doc(); }
    RunState& state() { return m_session.state(); }
    MessageBoxes& messages() { return m_session.messages(); }
    ModalRunner& modal() { return m_session.modal(); }
    CommonDialogBackend& choosers() { return m_session.choosers(); }
    CommonDialog& CMDialog1() { return m_session.CMDialog1(); }
    QPrinter& printer() { return m_session.printer(); }
    LabelHistory& history() { return m_session.history(); }
    MusicSession& music() { return m_session.music(); }
    QPointer<QWidget>& databaseDialog() { return m_session.databaseDialog(); }

    // The client area, measured in millimetres, where the preview elements lie.
    QWidget* client() const;
    PreviewPicture* Picture1() const { return m_elements.Picture1; }
    // Every preview element, as DrawFront and DrawRear place them.
    const PreviewElements& elements() const { return m_elements; }

    // Start-up steps 1 to 7 on the session's label (tavori::startUp).
    StartUpResult startUp(const QString& argument);
    // Sets the caption of the shown side and draws it.
    void ShowSide();
    void showFront();
    void showRear();
    // Shows the disc label or the DVD insert in place of the side; the shown
    // side comes back with showFront or showRear. None while a side is shown.
    void showCard(CardKind kind);
    std::optional<CardKind> shownCard() const { return m_shownCard; }

    // The session's backup label file (Session::writeBackupLabelFile).
    QString writeBackupLabelFile() { return m_session.writeBackupLabelFile(); }
    bool lastBackupWritten() const { return m_session.lastBackupWritten(); }

    // Ends the program without the question, as when the desktop session ends
    // or the program is told to stop: the backup is written as leaving writes
    // it (a failure goes to standard error, since nobody can be asked), the
    // database dialog and any open dialog or message box close, and left() is
    // emitted. Returns whether the backup was written.
    bool endWithoutQuestion();

    // What a click on a preview element runs; tests put a recorder here.
    using CommandRunner = std::function<void(frmMain&, Command)>;
    void setCommandRunner(CommandRunner runner) { m_runCommand = std::move(runner); }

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
    frmMain(std::unique_ptr<Session> own, Session* session, QWidget* parent, Build build);
    void showShownCard();

    std::unique_ptr<Session> m_ownSession;
    Session& m_session;
    ClientArea* m_client = nullptr;
    PreviewElements m_elements;
    ActivationWatch* m_activation = nullptr;
    CommandRunner m_runCommand;
    std::optional<CardKind> m_shownCard;
    bool m_drawing = false;
    bool m_shown = false;
    bool m_leaving = false;
    bool m_ended = false;
    bool m_endBackupWritten = false;
};

} // namespace tavori
