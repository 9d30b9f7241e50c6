#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tavori {

// Text that other programs wrote into audio tags and cue sheets.
namespace MusicText {

// An encoding the user can choose for 8-bit text: its key for the decoders
// below and its caption. The empty key is the automatic choice.
struct Encoding
{
    QByteArray key;
    QString caption;
};

// 自動, シフトJIS, UTF-8, Windows-1252, then the other code pages this build
// of Qt can decode.
QList<Encoding> encodings();

// 8-bit text in the encoding with that key. Automatically, text that is
// ASCII throughout reads as it is, and otherwise each reading (UTF-8, code
// page 932, Windows-1252) is scored on the text it gives and the most
// plausible one wins: Japanese runs kana and kanji together, while one lone
// kanji or half-width katakana against Latin letters ("Don稚 Stop") is a
// Windows-1252 punctuation mark or accented letter read in the wrong code
// page. A byte that no reading can hold becomes U+FFFD.
QString decodeEightBit(QByteArrayView bytes, const QByteArray& encoding = {});

// A tag field marked as Latin-1, decoded as above. Japanese taggers of the
// ID3v1 era wrote Shift_JIS there, and Windows taggers Windows-1252. The text
// ends at the first NUL; blanks around it go.
QString decodeLatin1Field(QByteArrayView bytes, const QByteArray& encoding = {});

// A whole cue sheet. A byte order mark decides (UTF-8, UTF-16); UTF-16
// without one is told by its zero bytes. Otherwise, automatically, a sheet
// that is valid UTF-8 is UTF-8 and any other is decoded line by line as
// decodeEightBit() does; with a chosen encoding the whole sheet is in it. The
// byte order mark is not part of the text.
QString decodeCueSheet(QByteArrayView bytes, const QByteArray& encoding = {});

// True when a decoder had to put a replacement character into the text.
bool hasUnreadable(const QString& text);

} // namespace MusicText

} // namespace tavori
