#include "shell/ClientArea.h"

#include "render/CardRenderer.h"

#include <QPainter>
#include <cmath>

namespace tavori {

ClientArea::ClientArea(QWidget* parent) : CardView(parent) {}

QSize ClientArea::designSize() const
{
    const double ppm = logicalDpiX() / 25.4;
    return QSize(int(std::lround(WidthMm * ppm)), int(std::lround(HeightMm * ppm)));
}

QSize ClientArea::sizeHint() const
{
    const QSize design = designSize();
    return QSize(int(std::lround(design.width() * zoom())),
                 int(std::lround(design.height() * zoom())));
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
        p.scale(zoom(), zoom());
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
