/*
 * A label is preview text whose alignment is fixed to the left.
 */
#include "render/PreviewLabel.h"

namespace tavori {

PreviewLabel::PreviewLabel(QObject* parent) : PreviewText(parent, Qt::AlignLeft) {}

} // namespace tavori
