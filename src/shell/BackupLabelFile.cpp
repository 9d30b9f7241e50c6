#include "shell/BackupLabelFile.h"

#include "document/DatedBackups.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/RunState.h"

#include <cstdio>

namespace tavori {

QString writeBackupLabelFile(const LabelDocument& doc, RunState& state)
{
    const QString fileName = state.strFileName;
    state.strFileMode = QStringLiteral("保存");
    state.strFileName = QStringLiteral("backup.cdb");
    QString error;
    QByteArray bytes;
    try {
        bytes = BackupLabelFileBytes(doc, state.labelFilePath());
        SaveBackupLabelFile(doc, state);
    } catch (const LabelFileError& e) {
        error = e.message();
    }
    state.strFileName = fileName;
    // The dated copy outlives the next backup.cdb; it is kept even when
    // backup.cdb could not be written.
    if (!bytes.isEmpty()) {
        if (const QString kept = DatedBackups::keep(bytes); !kept.isEmpty())
            std::fprintf(stderr, "%s\n", kept.toUtf8().constData());
    }
    return error;
}

} // namespace tavori
