#pragma once

#include <QString>

namespace tavori {

struct LabelDocument;
struct RunState;

// Writes "backup.cdb" into strPath (strFileMode becomes "保存", strFileName is
// given back its value) and keeps a dated copy of it (DatedBackups). A label
// with a character code page 932 cannot hold is backed up in UTF-8. Returns
// the reason when backup.cdb could not be written.
QString writeBackupLabelFile(const LabelDocument& doc, RunState& state);

} // namespace tavori
