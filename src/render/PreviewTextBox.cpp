#include "render/PreviewTextBox.h"

namespace tavori {

PreviewTextBox::PreviewTextBox(Qt::Alignment alignment, QWidget* parent)
    : PreviewText(parent, alignment)
{
}

} // namespace tavori
