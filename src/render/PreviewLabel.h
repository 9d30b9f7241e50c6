#pragma once

#include "render/PreviewText.h"

namespace tavori {

// A label of the preview (the seal lines, the spine titles, the title offset
// block): a caption, left-aligned.
class PreviewLabel : public PreviewText
{
    Q_OBJECT
public:
    explicit PreviewLabel(QObject* parent = nullptr);

    QString caption() const { return shownText(); }
    void setCaption(const QString& caption) { setShownText(caption); }
};

} // namespace tavori
