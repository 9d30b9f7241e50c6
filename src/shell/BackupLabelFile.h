#pragma once

#include <QString>

namespace tavori {

struct LabelDocument;
struct RunState;

// Writes "backup.cdb" into strPath (strFileMode becomes "保存", strFileName is
// given back its value). Returns the reason when it could not be written.
QString writeBackupLabelFile(const LabelDocument& doc, RunState& state);

} // namespace tavori
