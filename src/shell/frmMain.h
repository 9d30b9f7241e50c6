#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QPrinter;

namespace tavori {

class PreviewPicture;

// The main window: the to-scale preview of the shown side, the menus and the
// toolbar, start-up, redrawing on activation and leaving.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    frmMain(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
            CommonDialogBackend& choosers, QWidget* parent = nullptr);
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
    QWidget* client() const { return m_client; }
    PreviewPicture* Picture1() const { return m_picture1; }

    // Start-up steps 1 to 7: the line break, a new label, the argument split at
    // its last "/" into strPath and strFileName, and that file read.
    void startUp(const QString& argument);
    void ShowSide();
    void showFront();
    void showRear();

    // The modeless database dialog while it is open; leaving closes it.
    QPointer<QWidget>& databaseDialog() { return m_databaseDialog; }

private:
    LabelDocument& m_doc;
    RunState& m_state;
    MessageBoxes& m_messages;
    ModalRunner& m_modal;
    CommonDialogBackend& m_choosers;
    CommonDialog m_cmDialog;
    std::unique_ptr<QPrinter> m_printer;
    QWidget* m_client = nullptr;
    PreviewPicture* m_picture1 = nullptr;
    QPointer<QWidget> m_databaseDialog;
};

} // namespace tavori
