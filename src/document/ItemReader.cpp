#include "document/ItemReader.h"

namespace tavori {

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
} // namespace

ItemReader::ItemReader(const QString& text) : m_text(text) {}

bool ItemReader::atEnd() const
{
    return m_pos >= m_text.size();
}

bool ItemReader::passLineEnd()
{
    if (m_pos >= m_text.size())
        return false;
    if (m_text[m_pos] == QLatin1Char('\r')) {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
            ++m_pos;
    } else if (m_text[m_pos] == QLatin1Char('\n')) {
        ++m_pos;
    } else {
        return false;
    }
    ++m_line;
    return true;
}

void ItemReader::countLines(qsizetype from, qsizetype to)
{
    // Line breaks inside a quoted item count, so later messages name the right line.
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = m_text[i];
        if (c == QLatin1Char('\n') ||
            (c == QLatin1Char('\r') && (i + 1 >= to || m_text[i + 1] != QLatin1Char('\n'))))
            ++m_line;
    }
}

std::optional<QString> ItemReader::next()
{
    if (atEnd())
        return std::nullopt;
    const qsizetype size = m_text.size();
    while (m_pos < size && isBlank(m_text[m_pos]))
        ++m_pos;
    ++m_itemNumber;
    m_itemLine = m_line;
    m_lastQuoted = false;
    m_lastUnterminated = false;
    m_lastTextAfterQuote = false;

    QString item;
    if (m_pos < size && m_text[m_pos] == QLatin1Char('"')) {
        m_lastQuoted = true;
        // A doubled quote inside the item is one quote, as spreadsheets write
        // it; the program's own files never hold one (a quote is written as ”).
        qsizetype i = m_pos + 1;
        for (;;) {
            const qsizetype quote = m_text.indexOf(QLatin1Char('"'), i);
            const qsizetype end = quote < 0 ? size : quote;
            countLines(i, end);
            item += QStringView(m_text).mid(i, end - i);
            if (quote < 0) {
                m_lastUnterminated = true;
                m_pos = size;
                break;
            }
            if (quote + 1 < size && m_text[quote + 1] == QLatin1Char('"')) {
                item += QLatin1Char('"');
                i = quote + 2;
                continue;
            }
            m_pos = quote + 1;
            break;
        }
        // Whatever stands between the closing quote and the next comma or line
        // end belongs to no item.
        while (m_pos < size && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos])) {
            if (!isBlank(m_text[m_pos]))
                m_lastTextAfterQuote = true;
            ++m_pos;
        }
    } else {
        const qsizetype start = m_pos;
        while (m_pos < size && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        item = m_text.mid(start, m_pos - start);
    }
    if (m_pos < size && m_text[m_pos] == QLatin1Char(','))
        ++m_pos;
    else
        passLineEnd();
    return item;
}

} // namespace tavori
