#pragma once

#include "render/CardView.h"

#include <optional>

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
    // The design's client area, or a larger card shown in it, at the zoom
    // shown; the area is never smaller, so that a window too small for it
    // scrolls.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The design's client area at zoom 1.
    QSize designSize() const;

    // A card the preview elements do not make (the disc label, the DVD
    // insert), shown in their place until it is taken away (nothing given):
    // clicks then reach no element.
    void showCard(std::optional<CardDescription> card);
    const std::optional<CardDescription>& shownCard() const { return m_card; }

signals:
    // Each time the area has been painted.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<CardDescription> m_card;
    // What the card shown covers, in millimetres; empty for a side.
    QRectF m_cardExtent;
};

} // namespace tavori
