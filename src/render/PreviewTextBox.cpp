/*
 * Works out on demand how a fitted box lays out its lines and keeps the answer until the box
 * changes. The cache is an optional within an optional: the outer one tells whether the fit was
 * computed, the inner one whether it differs from the plain layout. A result of "no difference" is
 * thus remembered too.
 */
#include "render/PreviewTextBox.h"

namespace tavori {

PreviewTextBox::PreviewTextBox(Qt::Alignment alignment, QObject* parent)
    : PreviewText(parent, alignment)
{
    // Connected in the constructor, this runs ahead of receivers connected later, so they find no
    // stale fit.
    connect(this, &PreviewElement::changed, this, [this] { m_fittedLines.reset(); });
}

const PreviewTextBox::FittedLines* PreviewTextBox::fittedLines() const
{
    if (!m_fittedLines) {
        m_fittedLines.emplace();
        if (m_fitted && !boxText().isEmpty()) {
            const Qt::Alignment a = textAlignment();
            const qint16 align = (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
            QStringList lines = indexLines(boxText());
            const IndexFit fit = fitIndex(lines, layout(), fontSize(),
                                          QRectF(leftMm(), topMm(), widthMm(), heightMm()), align);
            if (!fit.unchanged)
                m_fittedLines->emplace(FittedLines{fit, std::move(lines)});
        }
    }
    // The pointer leads into the cache and ends with the next change of the box.
    return m_fittedLines->has_value() ? &**m_fittedLines : nullptr;
}

void PreviewTextBox::setFitted(bool on)
{
    if (on == m_fitted)
        return;
    m_fitted = on;
    emit changed();
}

} // namespace tavori
