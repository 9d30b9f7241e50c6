#include "shell/ClientArea.h"

#include "render/CardRenderer.h"

#include <QPainter>
#include <algorithm>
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
    QSize size = designSize();
    // A card wider or taller than the design's area (the DVD insert) makes the
    // area as large as it, with its own margin on the far sides, so that the
    // window scrolls to its edges.
    if (m_cardExtent.isValid()) {
        const double ppm = logicalDpiX() / 25.4;
        const double margin = std::max(0.0, m_cardExtent.left());
        size = size.expandedTo(QSize(int(std::ceil((m_cardExtent.right() + margin) * ppm)),
                                     int(std::ceil((m_cardExtent.bottom() + margin) * ppm))));
    }
    return QSize(int(std::lround(size.width() * zoom())), int(std::lround(size.height() * zoom())));
}

void ClientArea::showCard(std::optional<CardDescription> card)
{
    m_card = std::move(card);
    // The card's extent is taken once here, not at every layout question.
    m_cardExtent = QRectF();
    if (m_card) {
        for (const CardDescription::Line& line : m_card->placedLines())
            m_cardExtent |= QRectF(line.mm.p1(), line.mm.p2()).normalized();
        for (const CardDescription::Box& box : m_card->placedBoxes())
            m_cardExtent |= box.mm;
        for (const CardDescription::Picture& picture : m_card->placedPictures())
            m_cardExtent |= picture.mm;
    }
    updateGeometry();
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
