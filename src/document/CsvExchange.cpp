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
            throw CsvError(QStringLiteral("最後の改行が CR だけで終わっています。"));
        lines.append(text.mid(start, cr - start));
        if (lines.size() >= kMaxLines) {
            throw CsvError(
                QStringLiteral("%1行を超えています。CSVファイルに書けるのは%1行までです。")
                    .arg(kMaxLines));
        }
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

namespace {
// The lines of one text of the label for the export, or why it cannot be
// written, the text named by its caption. A line "---" would read back as the
// end of its record and cut the text short, so it is refused.
QStringList exportedLines(const QString& text, const QString& caption)
{
    QStringList lines;
    try {
        lines = cutLines(text);
    } catch (const CsvError& e) {
        throw CsvError(QStringLiteral("%1: %2").arg(caption, e.message()));
    }
    const qsizetype marker = lines.indexOf(QLatin1String(kEndMarker));
    if (marker >= 0) {
        throw CsvError(
            QStringLiteral("%1: %2行目が「%3」です。CSVファイルではこの行が区切りの印と"
                           "同じになり、読み込むとそこで切れてしまうため書き出せません。")
                .arg(caption)
                .arg(marker + 1)
                .arg(QLatin1String(kEndMarker)));
    }
    try {
        QString record;
        appendRecord(record, lines);
        AnsiCodec::encode(record);
    } catch (const EncodeError& e) {
        throw CsvError(AnsiCodec::cannotHold(caption, e));
    }
    return lines;
}
} // namespace

void exportFile(const LabelDocument& doc, const QString& path)
{
    const QStringList titleLines = exportedLines(doc.strTitle, QStringLiteral("タイトル"));
    const QStringList indexLines = exportedLines(doc.strIndex, QStringLiteral("インデックス"));
    const QByteArray bytes = recordBytes(titleLines, indexLines);

    const QString error = WholeFile::write(path, bytes);
    if (!error.isEmpty())
        throw CsvError(QStringLiteral("%1: %2").arg(path, error));
}

namespace {
CsvError noMarker(const QString& path, const QString& what)
{
    return CsvError(QStringLiteral("%1: %2の区切りの印「%3」より前でファイルが終わっています。"
                                   "このプログラムのCSVファイルではありません。")
                        .arg(path, what, QLatin1String(kEndMarker)));
}

// Reads fields into text until the end marker or the end of the file, and
// tells whether it met the marker. Fields go in with lineBreak between them,
// so that a text written by the export comes back as it was.
bool readRecord(ItemReader& reader, QString& text, const QString& lineBreak, const QString& path,
                const QString& what)
{
    bool first = true;
    do {
        const std::optional<QString> field = reader.next();
        if (!field)
            throw noMarker(path, what);
        // An item the reader could only take in part is refused, never cut.
        if (reader.lastWasUnterminated()) {
            throw CsvError(QStringLiteral("%1: %2行目の項目が読めません。引用符が閉じていません。")
                               .arg(path)
                               .arg(reader.lineNumber()));
        }
        if (reader.lastHadTextAfterQuote()) {
            throw CsvError(QStringLiteral("%1: %2行目の項目が読めません。閉じる引用符のあとに"
                                          "文字があります（項目の中の引用符は \"\" と二つ"
                                          "重ねて書きます）。")
                               .arg(path)
                               .arg(reader.lineNumber()));
        }
        if (*field == QLatin1String(kEndMarker))
            return true;
        if (!first)
            text += lineBreak;
        text += *field;
        first = false;
    } while (!reader.atEnd());
    return false;
}
} // namespace

void importFile(LabelDocument& doc, const QString& path, const QString& lineBreak)
{
    const WholeFile file = WholeFile::read(path);
    if (!file.error.isEmpty())
        throw CsvError(QStringLiteral("%1: %2").arg(path, file.error));

    // Read into copies, so that a file that is no CSV file of this program
    // (a label file or a picture chosen by mistake, an empty file) changes
    // nothing. A title without its marker leaves nothing for the index.
    ItemReader reader(AnsiCodec::decodeFile(file.bytes));
    QString title;
    QString index;
    const QString titleCaption = QStringLiteral("タイトル");
    if (!readRecord(reader, title, lineBreak, path, titleCaption))
        throw noMarker(path, titleCaption);
    readRecord(reader, index, lineBreak, path, QStringLiteral("インデックス"));
    doc.strTitle = title;
    doc.strIndex = index;
}

} // namespace tavori::CsvExchange
