#include "shell/CardScrollArea.h"

#include "platform/ScreenRuler.h"
#include "shell/ClientArea.h"

#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace tavori {

CardScrollArea::CardScrollArea(ClientArea* client, QWidget* parent)
    : QScrollArea(parent), m_client(client)
{
    setObjectName(QStringLiteral("cardArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // What the card does not cover is the client area's white.
    setBackgroundRole(QPalette::Base);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    setWidget(client);
}

QSize CardScrollArea::sizeHint() const
{
    return m_client->sizeHint();
}

void CardScrollArea::setZoomPercent(int percent)
{
    m_mode = Zoom::Percent;
    m_percent = std::clamp(percent, 10, 1000);
    applyZoom();
}

void CardScrollArea::setRealSize()
{
    m_mode = Zoom::RealSize;
    applyZoom();
}

void CardScrollArea::setFitWindow()
{
    m_mode = Zoom::FitWindow;
    applyZoom();
}

void CardScrollArea::applyZoom()
{
    double factor = m_percent / 100.0;
    if (m_mode == Zoom::RealSize) {
        // The card's millimetres at the screen's own size, measured or reported.
        const double logical = m_client->logicalDpiX() / 25.4;
        factor = ScreenRuler::pixelsPerMm(screen()) / logical;
    } else if (m_mode == Zoom::FitWindow) {
        // As large as the whole client area fits without scrolling.
        const QSize room = maximumViewportSize();
        const QSize design = m_client->designSize();
        if (design.isEmpty() || room.isEmpty())
            return;
        factor = std::min(double(room.width()) / design.width(),
                          double(room.height()) / design.height());
        // Rounding the client area's size must not bring a scroll bar back.
        factor = std::floor(factor * 1000) / 1000;
    }
    m_client->setZoom(factor);
}

void CardScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_mode == Zoom::FitWindow)
        applyZoom();
}

} // namespace tavori
