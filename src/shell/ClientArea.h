#pragma once

#include "render/CardView.h"

namespace tavori {

// The client area of the main window: the card view, white, measured in
// millimetres from its top-left corner, 141.6 × 161.4 mm when the window opens.
class ClientArea : public CardView
{
    Q_OBJECT
public:
    static constexpr double WidthMm = 141.6;
    static constexpr double HeightMm = 161.4;

    explicit ClientArea(QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    // Each time the area has been painted.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavori
