#include "document/CsvExchange.h"

#include "document/AnsiCodec.h"
#include "document/ItemReader.h"
#include "document/WholeFile.h"

namespace tavori::CsvExchange {

QString defaultFileName(const QString& labelFileName)
{
    if (labelFileName.size() < 3)
        return labelFileName + QStringLiteral(".csv");
    return labelFileName.chopped(3) + QStringLiteral("csv");
}

QStringList cutLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0)
            break;
        if (cr + 1 >= text.size())
            throw CsvError(QStringLiteral("The text ends with a line break that has no LF."));
        lines.append(text.mid(start, cr - start));
        if (lines.size() >= kMaxLines)
            throw CsvError(QStringLiteral("The text has more than %1 lines.").arg(kMaxLines));
        start = cr + 2;
    }
    lines.append(text.mid(start));
    return lines;
}

namespace {
void appendRecord(QString& out, const QStringList& lines)
{
    for (const QString& line : lines)
        out += QLatin1Char('"') + AnsiCodec::replaceQuotes(line) + QStringLiteral("\",");
    out += QLatin1Char('"') + QLatin1String(kEndMarker) + QStringLiteral("\"\r\n");
}
} // namespace

QByteArray recordBytes(const QStringList& titleLines, const QStringList& indexLines)
{
    QString text;
    appendRecord(text, titleLines);
    appendRecord(text, indexLines);
    return AnsiCodec::encode(text);
}

void exportFile(const LabelDocument& doc, const QString& path)
{
    const QStringList titleLines = cutLines(doc.strTitle);
    const QStringList indexLines = cutLines(doc.strIndex);
    const QByteArray bytes = recordBytes(titleLines, indexLines);

    const QString error = WholeFile::write(path, bytes);
    if (!error.isEmpty())
        throw CsvError(QStringLiteral("%1: %2").arg(path, error));
}

namespace {
// Reads fields into text until the end marker or the end of the file. The text
// is emptied first; fields go in with lineBreak between them, so that a text
// written by the export comes back as it was.
void readRecord(ItemReader& reader, QString& text, const QString& lineBreak, const QString& path)
{
    text.clear();
    bool first = true;
    do {
        const std::optional<QString> field = reader.next();
        if (!field)
            throw CsvError(QStringLiteral("%1: the file ends before the end marker.").arg(path));
        if (*field == QLatin1String(kEndMarker))
            return;
        if (!first)
            text += lineBreak;
        text += *field;
        first = false;
    } while (!reader.atEnd());
}
} // namespace

void importFile(LabelDocument& doc, const QString& path, const QString& lineBreak)
{
    const WholeFile file = WholeFile::read(path);
    if (!file.error.isEmpty())
        throw CsvError(QStringLiteral("%1: %2").arg(path, file.error));

    ItemReader reader(AnsiCodec::decodeFile(file.bytes));
    readRecord(reader, doc.strTitle, lineBreak, path);
    readRecord(reader, doc.strIndex, lineBreak, path);
}

} // namespace tavori::CsvExchange
