#pragma once

#include <QString>
#include <optional>

namespace tavori {

// Reads the items of a comma-and-quote text (label file, CSV file) that has
// already been decoded. Items are separated by commas and line ends (CR LF,
// and also a lone LF or CR); blanks before an item are skipped. An item that
// begins with a double quote runs to the next double quote, line breaks
// included (two double quotes in a row inside it are one quote), and the
// reader then passes the comma or line end that follows it; any other item
// runs to the next comma or line end.
class ItemReader
{
public:
    explicit ItemReader(const QString& text);

    // True when nothing is left to read.
    bool atEnd() const;

    // The next item: a quoted item without its quotes, any other item as it
    // stands. Empty when nothing is left to read.
    std::optional<QString> next();

    // 1-based number of the item last read (0 before the first), for messages.
    int itemNumber() const { return m_itemNumber; }
    // Line of the text on which the item last read began (1-based).
    int lineNumber() const { return m_itemLine; }
    // Whether the item last read was in double quotes.
    bool lastWasQuoted() const { return m_lastQuoted; }
    // Whether the item last read was a quoted item whose closing quote was missing.
    bool lastWasUnterminated() const { return m_lastUnterminated; }
    // Whether text other than blanks stood between the closing quote of the
    // item last read and the comma or line end after it (a lone quote inside
    // the item, say); that text is in no item.
    bool lastHadTextAfterQuote() const { return m_lastTextAfterQuote; }

private:
    // Passes one line end at m_pos, if there is one; true when it did.
    bool passLineEnd();
    void countLines(qsizetype from, qsizetype to);

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_itemNumber = 0;
    int m_itemLine = 0;
    bool m_lastQuoted = false;
    bool m_lastUnterminated = false;
    bool m_lastTextAfterQuote = false;
};

} // namespace tavori
