/*
 * Measures a long line in chunks on demand and keeps the running widths, so later calls reuse
 * them. The text is only viewed and must outlive the object.
 */
#include "render/LongText.h"

#include <algorithm>

namespace tavori {

LongText::LongText(QStringView text, std::function<double(QStringView)> width)
    : m_text(text), m_width(std::move(width))
{
}

double LongText::measureNext()
{
    const qsizetype from = m_bounds.last();
    qsizetype to = std::min(m_text.size(), from + ChunkChars);
    if (to < m_text.size() && m_text.at(to - 1).isHighSurrogate())
        --to;
    m_bounds.append(to);
    const double before = m_ends.isEmpty() ? 0 : m_ends.last();
    m_ends.append(before + m_width(m_text.mid(from, to - from)));
    return m_ends.last();
}

LongText::Part LongText::reaching(double x, double reach)
{
    qsizetype first = 0;
    for (;; ++first) {
        if (first == m_ends.size())
            measureNext();
        // Stops at the last chunk even if it lies left of the range, so first stays a valid index.
        if (x + m_ends[first] > -reach || (measuredAll() && first + 1 == m_ends.size()))
            break;
    }
    qsizetype last = first;
    // With 1000 mm chunks, x -3500 and reach 2000, chunks 1 to 5 are returned, starting at -2500.
    while (x + m_ends[last] < reach) {
        if (last + 1 == m_ends.size()) {
            if (measuredAll())
                break;
            measureNext();
        }
        ++last;
    }
    const qsizetype from = m_bounds[first];
    return Part{m_text.mid(from, m_bounds[last + 1] - from),
                x + (first == 0 ? 0 : m_ends[first - 1])};
}

} // namespace tavori
