#pragma once

#include <QList>
#include <QStringView>
#include <functional>

namespace tavori {

// A line of text too long to measure at once (a title of megabytes), measured
// chunk by chunk and only as far as asked, so that printing it costs what the
// page can show of it. A chunk never splits a surrogate pair.
class LongText
{
public:
    // Lines up to this many characters are measured and drawn whole.
    static constexpr qsizetype ChunkChars = 4096;
    // No paper the program prints on reaches this far (millimetres) from the
    // page's corner: what lies further out falls off any page.
    static constexpr double PageReachMm = 2000;

    LongText(QStringView text, std::function<double(QStringView)> width);

    bool measuredAll() const { return m_bounds.last() == m_text.size(); }
    // Measures one more chunk; the width of the text up to its end.
    double measureNext();

    // The part of the text that reaches between -reach and reach when the
    // text starts at x, as whole chunks, and where that part starts.
    struct Part
    {
        QStringView text;
        double x = 0;
    };
    Part reaching(double x, double reach);

private:
    QStringView m_text;
    std::function<double(QStringView)> m_width;
    QList<qsizetype> m_bounds{0}; // chunk k runs from m_bounds[k] to m_bounds[k + 1]
    QList<double> m_ends;         // the width from the start to the end of chunk k
};

} // namespace tavori
