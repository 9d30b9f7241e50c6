#include "render/PreviewPicture.h"

#include "render/CardGeometry.h"

#include <QPainter>

namespace tavori {

PreviewPicture::PreviewPicture(QWidget* parent) : PreviewElement(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    placeMm(0, 0, CardGeometry::PictureWidth, CardGeometry::PictureHeight);
}

void PreviewPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PreviewPicture::setSizeMm(double widthMm, double heightMm)
{
    placeMm(leftMm(), topMm(), widthMm, heightMm);
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        p.drawImage(QPoint(0, 0), m_picture);
}

} // namespace tavori
