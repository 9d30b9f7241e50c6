#include "shell/ClientArea.h"

#include "render/CardRenderer.h"

#include <QPainter>
#include <cmath>

namespace tavori {

ClientArea::ClientArea(QWidget* parent) : CardView(parent) {}

QSize ClientArea::sizeHint() const
{
    const double ppm = logicalDpiX() / 25.4;
    return QSize(int(std::lround(WidthMm * ppm)), int(std::lround(HeightMm * ppm)));
}

void ClientArea::showCard(std::optional<CardDescription> card)
{
    m_card = std::move(card);
    update();
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    if (m_card) {
        QWidget::paintEvent(event);
        QPainter p(this);
        CardRenderer::paint(p, *m_card, logicalDpiX(), logicalDpiY());
    } else {
        CardView::paintEvent(event);
    }
    emit painted();
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    if (m_card)
        QWidget::mousePressEvent(event);
    else
        CardView::mousePressEvent(event);
}

} // namespace tavori
