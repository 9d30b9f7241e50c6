#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace tavori {

class frmMain;

// The whole program built off screen for a batch mode: the label, the run
// state, messages to standard error, dialogs and choosers that nobody answers,
// and the main window with the card alone (no menus or toolbar), never shown.
class BatchSession
{
public:
    BatchSession();
    ~BatchSession();

    // Runs start-up on the argument as the window does, then draws the side
    // ("A" or "B") with ShowSide. Returns ExitDone, ExitFailed (the reason on
    // standard error) or ExitUnknownVersion.
    int open(const QString& argument, const QString& side);
    // Fits the index to its band in the label open reads, for this run only.
    void setFit(bool on) { m_fit = on; }
    // Puts the track list of these sources into the label open reads (or the
    // new label), as --music asks; open fails when no track can be read.
    void setMusic(const QStringList& sources) { m_music = sources; }

    // The client area as the window shows it when it opens.
    QImage grabClientArea();

    frmMain& window() { return *m_window; }
    LabelDocument& doc() { return m_doc; }
    RunState& state() { return m_state; }
    StderrMessageBoxes& messages() { return m_messages; }

private:
    LabelDocument m_doc;
    RunState m_state;
    StderrMessageBoxes m_messages;
    ScriptedModalRunner m_modal;
    ScriptedCommonDialogBackend m_choosers;
    std::unique_ptr<frmMain> m_window;
    bool m_fit = false;
    QStringList m_music;
};

} // namespace tavori
