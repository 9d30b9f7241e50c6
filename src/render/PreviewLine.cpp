#include "render/PreviewLine.h"

#include "platform/Metrics.h"
#include "platform/SystemColors.h"
#include "render/PreviewElement.h"

#include <QPainter>

namespace tavori {

PreviewLine::PreviewLine(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
}

bool PreviewLine::setEnd(double& end, double mm)
{
    if (!PreviewElement::isCoordinate(mm))
        return false;
    end = mm;
    applyGeometry();
    return true;
}

bool PreviewLine::setX1(double mm)
{
    return setEnd(m_x1, mm);
}

bool PreviewLine::setY1(double mm)
{
    return setEnd(m_y1, mm);
}

bool PreviewLine::setX2(double mm)
{
    return setEnd(m_x2, mm);
}

bool PreviewLine::setY2(double mm)
{
    return setEnd(m_y2, mm);
}

void PreviewLine::setEnds(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    applyGeometry();
}

bool PreviewLine::setBorderStyle(int style)
{
    if (style < 0 || style > 6)
        return false;
    m_style = style;
    update();
    return true;
}

Qt::PenStyle PreviewLine::penStyle() const
{
    switch (m_style) {
    case 1:
    case 6:
        return Qt::SolidLine;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::NoPen;
    }
}

QPoint PreviewLine::toPixels(double x, double y) const
{
    const double dpi = logicalDpiX();
    return QPoint(Metrics::mmToPixels(x, dpi), Metrics::mmToPixels(y, dpi));
}

void PreviewLine::applyGeometry()
{
    // The widget covers the line's end points and nothing more.
    setGeometry(QRect(toPixels(m_x1, m_y1), toPixels(m_x2, m_y2)).normalized());
}

void PreviewLine::paintEvent(QPaintEvent*)
{
    const Qt::PenStyle style = penStyle();
    if (style == Qt::NoPen)
        return;
    QPainter p(this);
    QPen pen(SystemColors::onCard(SystemColors::WindowText));
    pen.setWidth(0);
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPoint origin = geometry().topLeft();
    p.drawLine(toPixels(m_x1, m_y1) - origin, toPixels(m_x2, m_y2) - origin);
}

} // namespace tavori
