#include "shell/Session.h"

#include "shell/BackupLabelFile.h"
#include "shell/LabelHistory.h"
#include "shell/frmMain.h"

#include <QPrinter>
#include <cstdio>

namespace tavori {

Session::Session(LabelDocument& doc, RunState& state, MessageBoxes& messages, ModalRunner& modal,
                 CommonDialogBackend& choosers)
    : m_doc(doc), m_state(state), m_messages(messages), m_modal(modal), m_choosers(choosers),
      m_cmDialog(choosers), m_music(MusicSession::onDesktop())
{
    // Undo and redo show what they gave back on the window, when there is one.
    m_history = std::make_unique<LabelHistory>(m_doc, m_state, [this] { ShowSide(); });
}

Session::~Session() = default;

void Session::ShowSide()
{
    if (m_window)
        m_window->ShowSide();
}

QString Session::writeBackupLabelFile()
{
    const QString error = tavori::writeBackupLabelFile(m_doc, m_state);
    m_lastBackupWritten = error.isEmpty();
    return error;
}

QPrinter& Session::printer()
{
    // Made when first used: a printer looks up the print system.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

} // namespace tavori
