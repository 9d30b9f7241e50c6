#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/ReadableError.h"

#include <QString>

namespace tavori {

class MessageBoxes;

// A label file could not be read or written; the message says which file,
// which item and why, in words a person can read.
class LabelFileError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

enum class LoadOutcome
{
    Read,           // the whole file was read
    UnknownVersion, // "Data File Error." was shown and reading ended normally
};

// Writes the label as version 2.1 to strPath + strFileName, atomically.
// Throws LabelFileError.
void SaveLabelFile(const LabelDocument& doc, const RunState& state);

// The bytes of the label file of a backup, for path (named in messages): as
// SaveLabelFile writes them, except that a label holding a character code
// page 932 cannot hold is written in UTF-8 after a byte order mark, which the
// reader reads, so that a backup never fails for a character. Throws
// LabelFileError for a number that is none.
QByteArray BackupLabelFileBytes(const LabelDocument& doc, const QString& path);
// Writes the backup bytes to strPath + strFileName, atomically, and returns
// them. Throws LabelFileError.
QByteArray SaveBackupLabelFile(const LabelDocument& doc, const RunState& state);

// Reads strPath + strFileName, any version 1.0 to 2.1. An unknown version line
// shows "Data File Error." through messages and returns UnknownVersion; every
// other failure throws LabelFileError. A failure before a known version line
// has been read (no file, an empty file) and an unknown version leave the
// label as it was; after it, the fields read so far keep their values.
LoadOutcome LoadLabelFile(LabelDocument& doc, const RunState& state, MessageBoxes& messages);

} // namespace tavori
