#include "document/LabelFile.h"

#include "document/AnsiCodec.h"
#include "document/ItemReader.h"
#include "document/LabelFields.h"
#include "document/NewDocument.h"
#include "document/Numbers.h"
#include "document/WholeFile.h"
#include "platform/MessageBoxes.h"

#include <cmath>

namespace tavori {

namespace {

// Every version line the reader knows, oldest first. 2.0 and 2.1 hold the same
// items as 1.7, so a version's index, capped at 7, is the level of LabelField::since.
const char* const kVersions[] = {
    "Tavo_v1.0_Data", "Tavo_v1.1_Data", "Tavo_v1.2_Data", "Tavo_v1.3_Data", "Tavo_v1.4_Data",
    "Tavo_v1.5_Data", "Tavo_v1.6_Data", "Tavo_v1.7_Data", "Tavo_v2.0_Data", "Tavo_v2.1_Data",
};
constexpr int kLastLevel = 7;
const char* const kCurrentVersion = "Tavo_v2.1_Data";
const char* const kEndMarker = "End_of_Data";
// Settings of this program's own that the format has no item for follow the
// end marker as a name and a value. A reader of the format stops at the end
// marker, so a file that carries them reads as it would without them.
const char* const kIndexFitItem = "IndexFit";
// Items 13 to 16 of versions 1.0 and 1.1 are read and dropped.
constexpr int kIgnoredItems = 4;
constexpr int kIgnoredUpToLevel = 1;
constexpr int kHeadFields = 11; // strTitle to intIndexAlign: in every version

int versionLevel(const QString& line)
{
    for (int i = 0; i < int(std::size(kVersions)); ++i) {
        if (line == QLatin1String(kVersions[i]))
            return std::min(i, kLastLevel);
    }
    return -1;
}

QString shortened(const QString& value)
{
    constexpr qsizetype kShown = 40;
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    return v.size() <= kShown ? v : v.left(kShown) + QStringLiteral("…");
}

class Reader
{
public:
    Reader(const QString& path, const QString& text) : m_path(path), m_items(text) {}

    QString item(const QString& what)
    {
        std::optional<QString> item = m_items.next();
        if (!item) {
            fail(QStringLiteral("項目%1（%2）の前でファイルが終わっています。")
                     .arg(m_items.itemNumber() + 1)
                     .arg(what));
        }
        // Without its closing quote an item runs over every item after it.
        if (m_items.lastWasUnterminated())
            failAt(what, QStringLiteral("引用符が閉じていないため、ファイルの終わりまでが"
                                        "この項目になっています。"));
        return *item;
    }

    void field(LabelDocument& doc, const LabelField& f)
    {
        const QString caption = fieldCaption(f);
        const QString value = item(caption);
        if (f.kind == FieldKind::Text) {
            doc.*f.text = value;
            return;
        }
        const std::optional<double> number = parseDecimal(value);
        if (!number)
            failAt(caption, notANumber(shortened(value)));
        switch (f.kind) {
        case FieldKind::Int16:
            if (const auto v = roundToInt16(*number))
                doc.*f.int16 = *v;
            else
                failAt(caption, QStringLiteral("%1 は -32768 から 32767 の範囲にありません。")
                                    .arg(value.trimmed()));
            break;
        case FieldKind::Int32:
            if (const auto v = roundToInt32(*number))
                doc.*f.int32 = *v;
            else
                failAt(caption,
                       QStringLiteral("%1 は -2147483648 から 2147483647 の範囲にありません。")
                           .arg(value.trimmed()));
            break;
        case FieldKind::Float32:
            if (const auto v = parseFloat32(value))
                doc.*f.float32 = *v;
            else if (std::fabs(*number) < 1) // too close to 0 for a float32: it is 0
                doc.*f.float32 = float(*number);
            else
                failAt(caption, QStringLiteral("%1 は単精度の数値にするには大きすぎます。")
                                    .arg(value.trimmed()));
            break;
        case FieldKind::Text:
            break;
        }
    }

    // The next item, if the text holds one.
    std::optional<QString> optionalItem() { return m_items.next(); }

    [[noreturn]] void failAt(const QString& what, const QString& why) const
    {
        fail(QStringLiteral("項目%1（%2、%3行目）: %4")
                 .arg(m_items.itemNumber())
                 .arg(what)
                 .arg(m_items.lineNumber())
                 .arg(why));
    }

    [[noreturn]] void fail(const QString& why) const
    {
        throw LabelFileError(QStringLiteral("%1: %2").arg(m_path, why));
    }

private:
    QString m_path;
    ItemReader m_items;
};

// What follows the end marker: the settings this program keeps there. The
// label is whole without them, so anything else found there (a later
// program's settings, stray text) ends them without a complaint.
void readOwnSettings(Reader& reader, LabelDocument& doc)
{
    while (const std::optional<QString> name = reader.optionalItem()) {
        if (*name != QLatin1String(kIndexFitItem))
            return;
        const std::optional<QString> value = reader.optionalItem();
        const std::optional<double> number = value ? parseDecimal(*value) : std::nullopt;
        if (!number)
            return;
        doc.intIndexFit = *number != 0 ? 1 : 0;
    }
}

QString cannotBeSaved(const QString& path)
{
    return QStringLiteral("%1: 保存できません。").arg(path);
}

QByteArray encodeItem(const QString& path, const LabelField& field, const QString& text)
{
    try {
        return AnsiCodec::encode(text);
    } catch (const EncodeError& e) {
        throw LabelFileError(cannotBeSaved(path) + AnsiCodec::cannotHold(fieldCaption(field), e));
    }
}

} // namespace

namespace {
// The file's bytes, in code page 932 or, when utf8 is set, in UTF-8 after a
// byte order mark.
QByteArray labelBytes(const LabelDocument& doc, const QString& path, bool utf8)
{
    const QByteArray crlf("\r\n");
    QByteArray bytes;
    if (utf8)
        bytes += "\xEF\xBB\xBF";
    bytes.reserve(1024 + 2 * (doc.strTitle.size() + doc.strIndex.size() + doc.strRear.size()));
    bytes += '"' + QByteArray(kCurrentVersion) + '"' + crlf;
    for (const LabelField& f : labelFields()) {
        switch (f.kind) {
        case FieldKind::Text: {
            // A double quote would end the item early; ” keeps the text readable.
            const QString text = AnsiCodec::replaceQuotes(doc.*f.text);
            bytes += '"' + (utf8 ? text.toUtf8() : encodeItem(path, f, text)) + '"';
            break;
        }
        case FieldKind::Int16:
            bytes += QByteArray::number(doc.*f.int16);
            break;
        case FieldKind::Int32:
            bytes += QByteArray::number(doc.*f.int32);
            break;
        case FieldKind::Float32:
            if (!std::isfinite(doc.*f.float32)) {
                throw LabelFileError(
                    cannotBeSaved(path) +
                    QStringLiteral("%1に数値が入っていません。").arg(fieldCaption(f)));
            }
            bytes += formatFloat32(doc.*f.float32).toLatin1();
            break;
        }
        bytes += crlf;
    }
    bytes += '"' + QByteArray(kEndMarker) + '"' + crlf;
    // Written only when on: a label that does not use it is the file it always was.
    if (doc.intIndexFit != 0)
        bytes += '"' + QByteArray(kIndexFitItem) + '"' + crlf + '1' + crlf;
    return bytes;
}

void writeLabelBytes(const QString& path, const QByteArray& bytes)
{
    const QString error = WholeFile::write(path, bytes);
    if (!error.isEmpty())
        throw LabelFileError(QStringLiteral("%1: %2").arg(path, error));
}
} // namespace

void SaveLabelFile(const LabelDocument& doc, const RunState& state)
{
    const QString path = state.labelFilePath();
    writeLabelBytes(path, labelBytes(doc, path, false));
}

QByteArray BackupLabelFileBytes(const LabelDocument& doc, const QString& path)
{
    try {
        return labelBytes(doc, path, false);
    } catch (const LabelFileError&) {
        // Only a character the code page cannot hold or a number that is none
        // fails; in UTF-8 the first is kept, the second fails again.
        return labelBytes(doc, path, true);
    }
}

QByteArray SaveBackupLabelFile(const LabelDocument& doc, const RunState& state)
{
    const QString path = state.labelFilePath();
    const QByteArray bytes = BackupLabelFileBytes(doc, path);
    writeLabelBytes(path, bytes);
    return bytes;
}

LoadOutcome LoadLabelFile(LabelDocument& doc, const RunState& state, MessageBoxes& messages)
{
    const QString path = state.labelFilePath();
    // A read that fails before it has taken anything from the file (no such
    // file, an empty file, an unknown version line) leaves the label as it was,
    // so that a mistyped name costs nothing. From the version line on, what was
    // read stays, since that is how the content of a damaged file is recovered.
    LabelDocument read = doc;
    setFieldsSomeVersionLacks(read);
    read.intIndexFit = 0; // a file without the setting is not fitted

    const WholeFile file = WholeFile::read(path);
    if (!file.error.isEmpty())
        throw LabelFileError(QStringLiteral("%1: %2").arg(path, file.error));

    Reader reader(path, AnsiCodec::decodeFile(file.bytes));
    const int level = versionLevel(reader.item(QStringLiteral("バージョン行")));
    if (level < 0) {
        messages.show(Message{QStringLiteral("Data File Error."), QStringLiteral("Error"),
                              MsgIcon::Exclamation, MsgButtons::Ok});
        return LoadOutcome::UnknownVersion;
    }

    try {
        const auto& fields = labelFields();
        for (int i = 0; i < kHeadFields; ++i)
            reader.field(read, fields[i]);
        if (level <= kIgnoredUpToLevel) {
            for (int i = 0; i < kIgnoredItems; ++i)
                reader.item(QStringLiteral("この版が持ち、読み飛ばす項目"));
        }
        for (size_t i = kHeadFields; i < fields.size(); ++i) {
            if (fields[i].since <= level)
                reader.field(read, fields[i]);
        }
        // Its content is not compared, but the item must be there.
        reader.item(QStringLiteral("終わりの印"));
        readOwnSettings(reader, read);
    } catch (const LabelFileError&) {
        doc = std::move(read);
        throw;
    }
    doc = std::move(read);
    return LoadOutcome::Read;
}

} // namespace tavori
