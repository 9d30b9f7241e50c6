#include "document/music/MusicText.h"

#include "document/AnsiCodec.h"

#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace tavori::MusicText {

namespace {

const QByteArray kShiftJis = QByteArrayLiteral("Shift_JIS");
const QByteArray kUtf8 = QByteArrayLiteral("UTF-8");
const QByteArray kWindows1252 = QByteArrayLiteral("windows-1252");

// Windows-1252's characters for 0x80 to 0x9F; 0 for the five bytes it leaves
// out, which no Windows program writes as text.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kWindows1252High[b - 0x80];
            text.append(u ? QChar(u) : QChar(QChar::ReplacementCharacter));
        } else {
            text.append(QChar(b));
        }
    }
    return text;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char ch : bytes) {
        if (uchar(ch) >= 0x80)
            return false;
    }
    return true;
}

// What a character says about the reading that gave it.
enum class Kind
{
    Blank,       // ASCII other than a letter
    Letter,      // an ASCII letter
    Japanese,    // kana, kanji, full-width forms
    HalfKana,    // half-width katakana
    Accented,    // a Latin letter outside ASCII
    Punctuation, // quotes, dashes, the ellipsis as Windows writes them in Latin text
    Symbol,      // other signs of the Latin-1 range
    Rare,        // signs that a title hardly ever holds
    Other,       // Greek, Cyrillic, box drawing, …
    Bad,         // a replacement character, a control code, the private use area
};

Kind kindOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        if ((u < 0x20 && u != '\t') || u == 0x7F)
            return Kind::Bad;
        return ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') ? Kind::Letter : Kind::Blank;
    }
    if (u == QChar::ReplacementCharacter || (u >= 0xE000 && u <= 0xF8FF) || u < 0xA0)
        return Kind::Bad;
    if (u >= 0xFF61 && u <= 0xFF9F)
        return Kind::HalfKana;
    if (u >= 0x3000)
        return Kind::Japanese;
    switch (u) {
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2013:
    case 0x2014:
    case 0x2026:
    case 0x2022:
    case 0x20AC:
    case 0x2122:
        return Kind::Punctuation;
    case 0x0192:
    case 0x201A:
    case 0x201E:
    case 0x2020:
    case 0x2021:
    case 0x02C6:
    case 0x2030:
    case 0x2039:
    case 0x203A:
    case 0x02DC:
    case 0x00A4:
    case 0x00A6:
    case 0x00A8:
    case 0x00AD:
    case 0x00AF:
    case 0x00B4:
    case 0x00B8:
        return Kind::Rare;
    case 0x00D7:
    case 0x00F7:
        return Kind::Symbol;
    case 0x0160:
    case 0x0161:
    case 0x0152:
    case 0x0153:
    case 0x017D:
    case 0x017E:
    case 0x0178:
        return Kind::Accented;
    default:
        break;
    }
    if (u < 0xC0)
        return Kind::Symbol;
    if (u < 0x250)
        return Kind::Accented;
    return Kind::Other;
}

bool isForeign(Kind k)
{
    return k != Kind::Blank && k != Kind::Letter;
}

// How plausible a reading of a title is; higher is better.
int plausibility(const QString& text)
{
    QList<Kind> kinds;
    kinds.reserve(text.size());
    for (const QChar c : text)
        kinds.append(kindOf(c));
    const auto at = [&](qsizetype i) {
        return i >= 0 && i < kinds.size() ? kinds[i] : Kind::Blank;
    };

    int score = 0;
    qsizetype i = 0;
    while (i < kinds.size()) {
        const Kind k = kinds[i];
        if (k == Kind::Japanese || k == Kind::HalfKana || k == Kind::Accented ||
            k == Kind::Symbol || k == Kind::Punctuation || k == Kind::Rare || k == Kind::Other) {
            // A run of the same family: Japanese, half-width kana, or the rest.
            const auto family = [](Kind x) {
                return x == Kind::Japanese ? 1 : x == Kind::HalfKana ? 2 : isForeign(x) ? 3 : 0;
            };
            qsizetype end = i;
            while (end < kinds.size() && family(kinds[end]) == family(k) && kinds[end] != Kind::Bad)
                ++end;
            const qsizetype len = end - i;
            const bool touchesLetter = at(i - 1) == Kind::Letter || at(end) == Kind::Letter;
            if (k == Kind::Japanese) {
                score += len >= 2 ? 2 * int(len) : touchesLetter ? -2 : 1;
            } else if (k == Kind::HalfKana) {
                if (len == 1)
                    score += touchesLetter ? -3 : -1;
                else
                    score += int(len) - (touchesLetter ? 2 : 0);
            } else {
                // Latin text holds a lone accented letter or sign here and there.
                if (len >= 3)
                    score -= int(len) - 2;
                for (qsizetype j = i; j < end; ++j) {
                    const Kind kj = kinds[j];
                    const bool alone = len == 1;
                    const bool nearLetter = at(j - 1) == Kind::Letter || at(j + 1) == Kind::Letter;
                    if (kj == Kind::Rare || kj == Kind::Bad)
                        score -= 2;
                    else if (kj == Kind::Accented && nearLetter)
                        score += 1;
                    else if ((kj == Kind::Symbol || kj == Kind::Punctuation) && !alone)
                        score -= 2;
                    else if (kj == Kind::Punctuation && at(j - 1) == Kind::Letter &&
                             at(j + 1) == Kind::Letter)
                        score += 1; // Don’t
                }
            }
            i = end;
            continue;
        }
        if (k == Kind::Bad)
            score -= 100;
        ++i;
    }
    return score;
}

QString decodeWith(QByteArrayView bytes, const QByteArray& encoding)
{
    if (encoding == kShiftJis)
        return AnsiCodec::decode(bytes);
    if (encoding == kWindows1252)
        return fromWindows1252(bytes);
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return decodeEightBit(bytes);
    return decoder.decode(bytes);
}

// UTF-16 without a byte order mark: text that is mostly ASCII has a zero in
// every other byte, on one side only.
std::optional<QStringConverter::Encoding> utf16WithoutMark(QByteArrayView bytes)
{
    if (bytes.size() < 8 || bytes.size() % 2)
        return std::nullopt;
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        evenZeros += bytes[i] == '\0';
        oddZeros += bytes[i + 1] == '\0';
    }
    const qsizetype pairs = bytes.size() / 2;
    if (oddZeros * 2 > pairs && evenZeros * 20 < pairs)
        return QStringConverter::Utf16LE;
    if (evenZeros * 2 > pairs && oddZeros * 20 < pairs)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QList<Encoding> encodings()
{
    QList<Encoding> out{{{}, QStringLiteral("自動")},
                        {kShiftJis, QStringLiteral("シフトJIS")},
                        {kUtf8, QStringLiteral("UTF-8")},
                        {kWindows1252, QStringLiteral("Windows-1252")}};
    // The other code pages that old rips and tags were written in, as far as
    // this build's converter knows them.
    static const char* const kOthers[] = {
        "EUC-JP",       "ISO-2022-JP",  "GB18030",      "Big5",         "EUC-KR",
        "windows-1250", "windows-1251", "windows-1253", "windows-1254", "windows-1255",
        "windows-1256", "windows-1257", "windows-1258", "windows-874",  "KOI8-R",
        "KOI8-U",       "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-5",   "ISO-8859-7",
        "ISO-8859-9",   "ISO-8859-15",  "UTF-16LE",     "UTF-16BE"};
    for (const char* name : kOthers) {
        if (QStringDecoder(name).isValid())
            out.append({QByteArray(name), QString::fromLatin1(name)});
    }
    return out;
}

QString decodeEightBit(QByteArrayView bytes, const QByteArray& encoding)
{
    if (!encoding.isEmpty())
        return decodeWith(bytes, encoding);
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);

    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    const QString readings[] = {utf8.hasError() ? QString() : asUtf8, AnsiCodec::decode(bytes),
                                fromWindows1252(bytes)};
    // Valid UTF-8 is hardly ever anything else; the other two start even.
    const int bonus[] = {2, 0, 0};
    int best = -1;
    int bestScore = 0;
    for (int r = 0; r < 3; ++r) {
        if (readings[r].isNull())
            continue;
        const int score = plausibility(readings[r]) + bonus[r];
        if (best < 0 || score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return readings[best];
}

QString decodeLatin1Field(QByteArrayView bytes, const QByteArray& encoding)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    return decodeEightBit(bytes, encoding).trimmed();
}

QString decodeCueSheet(QByteArrayView bytes, const QByteArray& encoding)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16.decode(bytes.sliced(2));
    }
    if (!encoding.isEmpty())
        return decodeWith(bytes, encoding);
    if (const auto utf16 = utf16WithoutMark(bytes)) {
        QStringDecoder decoder(*utf16);
        return decoder.decode(bytes);
    }
    // Code page 932 text with Japanese in it is almost never valid UTF-8, and
    // plain ASCII reads the same either way.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    // Each line holds one field at the most, and is read as one.
    QString text;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        else
            ++end;
        text += decodeEightBit(bytes.sliced(from, end - from));
        from = end;
    }
    return text;
}

bool hasUnreadable(const QString& text)
{
    return text.contains(QChar::ReplacementCharacter);
}

} // namespace tavori::MusicText
