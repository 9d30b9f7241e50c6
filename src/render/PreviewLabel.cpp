#include "render/PreviewLabel.h"

namespace tavori {

PreviewLabel::PreviewLabel(QWidget* parent) : PreviewText(parent, Qt::AlignLeft) {}

} // namespace tavori
