#pragma once

#include "render/PreviewText.h"

namespace tavori {

// A borderless multi-line text box of the preview with a fixed text
// alignment. It only displays: the label changes through the dialogs alone,
// and a click on it runs the command of its element.
class PreviewTextBox : public PreviewText
{
    Q_OBJECT
public:
    PreviewTextBox(Qt::Alignment alignment, QObject* parent = nullptr);

    // The text with its lines joined by CR LF; each line shows as a line.
    QString text() const { return shownText(); }
    void setText(const QString& crlfText) { setShownText(crlfText); }

    // Whether the box flows its lines into columns and shrinks them to fit
    // (the index, when the label asks for it).
    bool fitted() const { return m_fitted; }
    void setFitted(bool on);

private:
    bool m_fitted = false;
};

} // namespace tavori
