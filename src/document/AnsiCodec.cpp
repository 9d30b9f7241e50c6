#include "document/AnsiCodec.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tavori {

namespace {

const char* const kCodec = "windows-31j";

// The codec swaps three control codes the way IBM hosts do (byte 0x1A is
// U+001C, 0x1C is U+007F, 0x7F is U+001A); Windows maps them one to one.
// These bytes are never part of a double-byte character, so they are
// handled here and the codec never sees them.
bool isSwappedControl(char16_t u)
{
    return u == 0x1A || u == 0x1C || u == 0x7F;
}

// Where the codec finds no character it puts U+001A.
constexpr char16_t kCodecSubstitute = 0x1A;

bool isLeadByte(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(uchar b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// True when a double-byte character starts at i.
bool pairAt(QByteArrayView bytes, qsizetype i)
{
    return isLeadByte(uchar(bytes[i])) && i + 1 < bytes.size() && isTrailByte(uchar(bytes[i + 1]));
}

// The forms a JIS-mapped text gives the six characters whose code-page-932 form
// differs; each is written as its code-page-932 form.
char16_t windowsForm(char16_t u)
{
    switch (u) {
    case 0x301C:
        return 0xFF5E; // 〜 → ～
    case 0x2016:
        return 0x2225; // ‖ → ∥
    case 0x2212:
        return 0xFF0D; // − → －
    case 0x00A2:
        return 0xFFE0; // ¢ → ￠
    case 0x00A3:
        return 0xFFE1; // £ → ￡
    case 0x00AC:
        return 0xFFE2; // ¬ → ￢
    default:
        return u;
    }
}

void decodeRun(QByteArrayView bytes, QString& out)
{
    if (bytes.isEmpty())
        return;
    // A lead byte that the run ends on is dropped by the codec; it gets the
    // substitute like any other byte that is no character.
    bool cutShort = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (pairAt(bytes, i))
            ++i;
        else if (i + 1 == bytes.size() && isLeadByte(uchar(bytes[i])))
            cutShort = true;
    }
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(cutShort ? bytes.first(bytes.size() - 1) : bytes);
    if (cutShort)
        text += QChar(kCodecSubstitute);
    // Within a run the codec's U+001A can only be its substitute.
    text.replace(QChar(kCodecSubstitute), QChar::ReplacementCharacter);
    out += text;
}

QByteArray encodeRun(QStringView text, qsizetype offset)
{
    if (text.isEmpty())
        return {};
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Find the first character that failed, one code point at a time.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const QStringView ch = text.mid(i, len);
        QStringEncoder one(kCodec, QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(ch); // the conversion runs here, not in encode()
        Q_UNUSED(bytes);
        if (one.hasError())
            throw EncodeError(ch.toString(), offset + i);
        i += len;
    }
    throw EncodeError(QString(), offset);
}

} // namespace

QByteArray AnsiCodec::encode(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        c = QChar(windowsForm(c.unicode()));
    QByteArray out;
    out.reserve(folded.size() * 2);
    qsizetype start = 0;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t u = folded[i].unicode();
        if (isSwappedControl(u)) {
            out += encodeRun(QStringView(folded).mid(start, i - start), start);
            out += char(u);
            start = i + 1;
        }
    }
    out += encodeRun(QStringView(folded).mid(start), start);
    return out;
}

QString AnsiCodec::decode(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (pairAt(bytes, i)) {
            ++i;
        } else if (isSwappedControl(b)) {
            decodeRun(bytes.sliced(start, i - start), out);
            out += QChar(b);
            start = i + 1;
        }
    }
    if (start < bytes.size())
        decodeRun(bytes.sliced(start), out);
    return out;
}

QString AnsiCodec::decodeFile(QByteArrayView bytes)
{
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.sliced(3));
    QString text = decode(bytes);
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString asUtf8 = utf8.decode(bytes);
    return utf8.hasError() ? text : asUtf8;
}

QString AnsiCodec::replaceQuotes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QChar(0x201D));
    return out;
}

QString AnsiCodec::describe(const QString& character)
{
    if (character.isEmpty())
        return QStringLiteral("?");
    const char32_t cp = character.toUcs4().value(0);
    return QStringLiteral("U+%1 \u201C%2\u201D")
        .arg(QString::number(uint(cp), 16).toUpper().rightJustified(4, QLatin1Char('0')),
             character);
}

QString AnsiCodec::cannotHold(const QString& caption, const EncodeError& error)
{
    return QStringLiteral("%1に、シフトJIS（コードページ932）で書けない文字 %2 があります。")
        .arg(caption, describe(error.character));
}

} // namespace tavori
