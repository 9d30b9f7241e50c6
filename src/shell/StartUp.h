#pragma once

#include <QString>

namespace tavori {

struct LabelDocument;
struct RunState;
class MessageBoxes;

// What start-up did with the argument. The window goes on whatever happened;
// the batch modes report it.
struct StartUpResult
{
    enum Kind
    {
        NoFile,         // no argument, or one that names no file
        Read,           // the label file was read
        UnknownVersion, // "Data File Error." was shown
        Failed,         // the file could not be read; error says why
    };
    Kind kind = NoFile;
    QString error;
};

// Start-up steps 1 to 7: the line break, a new label, the argument split at
// its last "/" into strPath and strFileName, and that file read. A failure
// is not shown (the reader shows "Data File Error." itself); it is returned.
StartUpResult startUp(LabelDocument& doc, RunState& state, MessageBoxes& messages,
                      const QString& argument);

} // namespace tavori
