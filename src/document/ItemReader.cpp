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

    QString item;
    if (m_pos < size && m_text[m_pos] == QLatin1Char('"')) {
        m_lastQuoted = true;
        const qsizetype start = m_pos + 1;
        qsizetype close = m_text.indexOf(QLatin1Char('"'), start);
        if (close < 0) {
            m_lastUnterminated = true;
            close = size;
        }
        item = m_text.mid(start, close - start);
        // Count the line breaks inside the text so later messages name the right line.
        for (qsizetype i = start; i < close; ++i) {
            const QChar c = m_text[i];
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') && (i + 1 >= close || m_text[i + 1] != QLatin1Char('\n'))))
                ++m_line;
        }
        m_pos = close < size ? close + 1 : size;
        // Whatever stands between the closing quote and the next comma or line
        // end belongs to no item.
        while (m_pos < size && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
            ++m_pos;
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
