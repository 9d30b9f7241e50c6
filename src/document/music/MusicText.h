#pragma once

#include <QByteArrayView>
#include <QString>

namespace tavori {

// Text that other programs wrote into audio tags and cue sheets.
namespace MusicText {

// A tag field marked as Latin-1. Japanese taggers of the ID3v1 era wrote
// Shift_JIS there, which reads as mojibake everywhere else: bytes that are
// code page 932 throughout and hold a byte Latin-1 text never holds (0x80 to
// 0x9F), or only half-width katakana in runs, are read as code page 932; any
// other bytes as Latin-1. The text ends at the first NUL; blanks around it go.
QString decodeLatin1Field(QByteArrayView bytes);

// A whole cue sheet: UTF-8 with or without its byte order mark, UTF-16 with
// one, or code page 932. The byte order mark is not part of the text.
QString decodeCueSheet(QByteArrayView bytes);

} // namespace MusicText

} // namespace tavori
