#include "render/PreviewTextBox.h"

namespace tavori {

PreviewTextBox::PreviewTextBox(Qt::Alignment alignment, QObject* parent)
    : PreviewText(parent, alignment)
{
}

} // namespace tavori
