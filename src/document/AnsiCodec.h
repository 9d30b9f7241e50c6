#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace tavori {

// A text holds a character that the ANSI code page cannot hold.
class EncodeError : public std::runtime_error
{
public:
    EncodeError(const QString& character, qsizetype position)
        : std::runtime_error("unencodable character"), character(character), position(position)
    {
    }
    QString character;  // the character (one code point, maybe a surrogate pair)
    qsizetype position; // its index in the text
};

// The program's text files are in code page 932 ("windows-31j"): the Windows
// mapping, in which 0x8160 is ～ U+FF5E, 0x815F ＼ U+FF3C and 0x8161 ∥ U+2225.
class AnsiCodec
{
public:
    // Throws EncodeError naming the first character the code page cannot hold:
    // one it has no bytes for, or one whose bytes would read back as another.
    static QByteArray encode(const QString& text);
    // Never fails: a byte sequence that is no character of the code page becomes
    // U+FFFD, the replacement character. The single bytes 0x80, 0xA0 and 0xFD to
    // 0xFF are U+0080 and U+F8F0 to U+F8F3, as Windows reads them.
    static QString decode(QByteArrayView bytes);
    // The bytes of a whole file of the program. An editor or a script elsewhere
    // may have saved the file in UTF-8: a file that begins with the UTF-8 byte
    // order mark, or that is valid UTF-8 throughout and holds at least one
    // multi-byte character, is read as UTF-8. Any other file is read in the
    // code page as by decode().
    static QString decodeFile(QByteArrayView bytes);
    // Whether decodeFile() takes these bytes for UTF-8.
    static bool readsAsUtf8(QByteArrayView bytes);
    // The text as a save writes it and a read gives it back: the few characters
    // that a text from elsewhere may hold in another form than code page 932's
    // (〜 ‖ − ¢ £ ¬ —) in that form, everything else as it is.
    static QString savedForm(const QString& text);
    // A double quote cannot stand inside a quoted item; it is written as ” (U+201D).
    static QString replaceQuotes(const QString& text);
    // "U+1F600 “😀”" for messages.
    static QString describe(const QString& character);
    // The message for a text that cannot be written: "タイトルに、…文字 U+1F600 “😀”
    // があります。", the text named by its caption.
    static QString cannotHold(const QString& caption, const EncodeError& error);
};

} // namespace tavori
