#include "render/PreviewTextBox.h"

namespace tavori {

PreviewTextBox::PreviewTextBox(Qt::Alignment alignment, QObject* parent)
    : PreviewText(parent, alignment)
{
}

void PreviewTextBox::setFitted(bool on)
{
    if (on == m_fitted)
        return;
    m_fitted = on;
    emit changed();
}

} // namespace tavori
