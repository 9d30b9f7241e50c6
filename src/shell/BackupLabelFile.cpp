#include "shell/BackupLabelFile.h"

#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/RunState.h"

namespace tavori {

QString writeBackupLabelFile(const LabelDocument& doc, RunState& state)
{
    const QString fileName = state.strFileName;
    state.strFileMode = QStringLiteral("保存");
    state.strFileName = QStringLiteral("backup.cdb");
    QString error;
    try {
        SaveLabelFile(doc, state);
    } catch (const LabelFileError& e) {
        error = e.message();
    }
    state.strFileName = fileName;
    return error;
}

} // namespace tavori
