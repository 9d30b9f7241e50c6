#include "document/AnsiCodec.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tavori {

namespace {
const char* const kCodec = "windows-31j";
}

QByteArray AnsiCodec::encode(const QString& text)
{
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Find the first character that failed, one code point at a time.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        QStringEncoder one(kCodec, QStringConverter::Flag::Stateless);
        (void)one.encode(ch);
        if (one.hasError())
            throw EncodeError(ch, i);
        i += len;
    }
    throw EncodeError(QString(), 0);
}

QString AnsiCodec::decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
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
        .arg(uint(cp), 4, 16, QLatin1Char('0'))
        .toUpper()
        .arg(character);
}

} // namespace tavori
