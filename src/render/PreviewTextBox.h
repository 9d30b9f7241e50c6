#pragma once

#include "render/IndexFit.h"
#include "render/PreviewText.h"

#include <optional>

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

    // How a fitted box lays out its lines, when that differs from how the box
    // would: null otherwise. Kept until the box changes, since the window
    // asks on every repaint.
    struct FittedLines
    {
        IndexFit fit;
        QStringList lines;
    };
    const FittedLines* fittedLines() const;

private:
    bool m_fitted = false;
    mutable std::optional<std::optional<FittedLines>> m_fittedLines;
};

} // namespace tavori
