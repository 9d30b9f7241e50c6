#include "render/PreviewPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavori {

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void PreviewPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PreviewPicture::setSizeMm(double widthMm, double heightMm)
{
    m_widthMm = widthMm;
    m_heightMm = heightMm;
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
}

void PreviewPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

} // namespace tavori
