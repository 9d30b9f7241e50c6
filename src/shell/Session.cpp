#include "shell/Session.h"

#include "document/DatedBackups.h"
#include "document/LabelFile.h"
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
    const QString fileName = m_state.strFileName;
    m_state.strFileMode = QStringLiteral("保存");
    m_state.strFileName = QStringLiteral("backup.cdb");
    QString error;
    QByteArray bytes;
    try {
        bytes = BackupLabelFileBytes(m_doc, m_state.labelFilePath());
        SaveBackupLabelFile(m_doc, m_state);
    } catch (const LabelFileError& e) {
        error = e.message();
    }
    m_state.strFileName = fileName;
    // The dated copy outlives the next backup.cdb; it is kept even when
    // backup.cdb could not be written.
    if (!bytes.isEmpty()) {
        if (const QString kept = DatedBackups::keep(bytes); !kept.isEmpty())
            std::fprintf(stderr, "%s\n", kept.toUtf8().constData());
    }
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
