#include "document/AnsiCodec.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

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

// Five single bytes that Windows maps to characters of their own and the codec
// to none: 0x80 is U+0080, 0xA0 and 0xFD to 0xFF are U+F8F0 to U+F8F3 of the
// private use area. They never stand in a double-byte character (0x80 and 0xA0
// as second bytes belong to the pair, and are not these), so they are handled
// here like the swapped control codes, and a file that holds them reads and
// writes back byte for byte.
struct SingleByte
{
    uchar byte;
    char16_t character;
};
constexpr SingleByte kWindowsSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

std::optional<char16_t> windowsCharacterOf(uchar b)
{
    for (const SingleByte& s : kWindowsSingleBytes) {
        if (s.byte == b)
            return s.character;
    }
    return std::nullopt;
}

std::optional<uchar> windowsByteOf(char16_t u)
{
    for (const SingleByte& s : kWindowsSingleBytes) {
        if (s.character == u)
            return s.byte;
    }
    return std::nullopt;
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
// differs, and the em dash that Linux desktops type where Windows has the
// horizontal bar; each is written as its code-page-932 form.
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
    case 0x2014:
        return 0x2015; // — → ―, the dash Windows writes as 0x815C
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

QString decodeWithCodec(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The bytes of one character, empty when the code page cannot hold it. The
// codec also takes some characters to bytes that read back as another one
// (U+F86F becomes 0x8782, which is №): those are characters it cannot hold
// either, or the text would change silently on the next read.
std::optional<QByteArray> exactBytes(QStringView ch)
{
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(ch);
    if (encoder.hasError() || decodeWithCodec(bytes) != ch)
        return std::nullopt;
    return bytes;
}

QByteArray encodeRun(QStringView text, qsizetype offset)
{
    if (text.isEmpty())
        return {};
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError() && decodeWithCodec(out) == text)
        return out;
    // Find the first character that failed, one code point at a time.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        const QStringView ch = text.mid(i, len);
        if (!exactBytes(ch))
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
        const std::optional<uchar> single = windowsByteOf(u);
        if (isSwappedControl(u) || single) {
            out += encodeRun(QStringView(folded).mid(start, i - start), start);
            out += single ? char(*single) : char(u);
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
        } else if (const std::optional<char16_t> single = windowsCharacterOf(b)) {
            decodeRun(bytes.sliced(start, i - start), out);
            out += QChar(*single);
            start = i + 1;
        }
    }
    if (start < bytes.size())
        decodeRun(bytes.sliced(start), out);
    return out;
}

QString AnsiCodec::savedForm(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(windowsForm(c.unicode()));
    return out;
}

bool AnsiCodec::readsAsUtf8(QByteArrayView bytes)
{
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(kBom))
        return true;
    // Plain ASCII reads the same either way and stays with the code page.
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return false;
    // Much Japanese in UTF-8 is also a valid code page text ("タイトル" would read
    // as "繧ｿ繧､繝医Ν"), while code page text that is valid UTF-8 is all but
    // unknown: valid UTF-8 with a multi-byte character in it is UTF-8.
    return bytes.isValidUtf8();
}

QString AnsiCodec::decodeFile(QByteArrayView bytes)
{
    static constexpr char kBom[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(kBom))
        return QString::fromUtf8(bytes.sliced(3));
    if (readsAsUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decode(bytes);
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
