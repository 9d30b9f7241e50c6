#pragma once

#include "document/LabelDocument.h"
#include "platform/ReadableError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavori {

// A CSV file could not be written or read; the message says why.
class CsvError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

// The CSV file holds the title and the index of a label: one record each, one
// quoted field per line of the text, closed by the field "---".
namespace CsvExchange {

constexpr int kMaxLines = 65;
inline constexpr char kEndMarker[] = "---";

// The name the CSV dialogs propose for a label file name: "new.cdb" gives
// "new.csv". A name too short to lose an extension gets ".csv" added.
QString defaultFileName(const QString& labelFileName);

// The lines of a text as the export writes them: cut at every CR, the one
// character after each CR (the LF of CR LF) skipped. Throws CsvError for more
// than kMaxLines lines or a text ending in a CR.
QStringList cutLines(const QString& text);

// The two records in code page 932 with CR LF. A double quote inside a line
// becomes ” so that the file reads back. Throws CsvError and EncodeError.
QByteArray recordBytes(const QStringList& titleLines, const QStringList& indexLines);

// Writes the title and the index of the label to path, replacing any file of
// that name atomically: on any failure the file on disk stays as it was.
// Throws CsvError, naming the text, before anything is written for a text of
// more than kMaxLines lines, a line "---" or a character the code page cannot hold.
void exportFile(const LabelDocument& doc, const QString& path);

// Reads the title record and then the index record of the file into strTitle
// and strIndex, the fields of each joined by lineBreak. Reading a record stops
// at "---" or at the end of the file. Throws CsvError when the file cannot be
// opened or a field is read past its end (no marker at all, an empty file,
// nothing after the title's marker); the label then stays as it was.
void importFile(LabelDocument& doc, const QString& path, const QString& lineBreak);

} // namespace CsvExchange

} // namespace tavori
