#pragma once

#include "render/CardDescription.h"
#include "render/PreviewElements.h"

#include <QWidget>

namespace tavori {

// The window's card: holds the preview elements, paints the card they
// describe through CardRenderer at the screen's millimetres, and passes a
// click to the uppermost shown element under it (a line lets it through).
class CardView : public QWidget
{
    Q_OBJECT
public:
    explicit CardView(QWidget* parent = nullptr);

    const PreviewElements& elements() const { return m_elements; }
    // The card as the view shows it now.
    CardDescription description() const;
    // The element a click at this point of the view reaches, or null.
    PreviewElement* elementAt(const QPoint& pos) const;
    // What the card says at this point of the view (where text is lost), or nothing.
    QString noteAt(const QPoint& pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    PreviewElements m_elements;
};

} // namespace tavori
