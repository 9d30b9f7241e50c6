#include "document/music/MusicText.h"

#include "document/AnsiCodec.h"

#include <QStringDecoder>

namespace tavori::MusicText {

namespace {

bool isHalfWidthKatakana(uchar b)
{
    return b >= 0xA1 && b <= 0xDF;
}

bool readsAsCodePage932(QByteArrayView bytes)
{
    bool c1 = false;      // a byte that is a control code in Latin-1
    bool onlyKana = true; // every high byte a half-width katakana
    bool kanaRun = false; // two of them side by side
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80)
            continue;
        if (b <= 0x9F)
            c1 = true;
        if (!isHalfWidthKatakana(b))
            onlyKana = false;
        else if (i > 0 && isHalfWidthKatakana(uchar(bytes[i - 1])))
            kanaRun = true;
    }
    if (!c1 && !(onlyKana && kanaRun))
        return false;
    const QString text = AnsiCodec::decode(bytes);
    for (const QChar c : text) {
        // The code page's user-defined rows land in the private use area; no
        // tagger meant those.
        if (c == QChar::ReplacementCharacter || (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF))
            return false;
    }
    return true;
}

} // namespace

QString decodeLatin1Field(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    const QString text =
        readsAsCodePage932(bytes) ? AnsiCodec::decode(bytes) : QString::fromLatin1(bytes);
    return text.trimmed();
}

QString decodeCueSheet(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16.decode(bytes.sliced(2));
    }
    // Code page 932 text with Japanese in it is almost never valid UTF-8, and
    // plain ASCII reads the same either way.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    return AnsiCodec::decode(bytes);
}

} // namespace tavori::MusicText
