#include "render/PreviewElement.h"

#include <QMouseEvent>
#include <cmath>

namespace tavori {

namespace {
// Far beyond any card and still well inside the pixel range of a widget.
constexpr double kMaxMm = 10000;
} // namespace

PreviewElement::PreviewElement(QWidget* parent) : QWidget(parent) {}

bool PreviewElement::isCoordinate(double mm)
{
    return std::isfinite(mm) && std::fabs(mm) <= kMaxMm;
}

bool PreviewElement::setLeftMm(double mm)
{
    if (!isCoordinate(mm))
        return false;
    m_left = mm;
    applyGeometry();
    return true;
}

bool PreviewElement::setTopMm(double mm)
{
    if (!isCoordinate(mm))
        return false;
    m_top = mm;
    applyGeometry();
    return true;
}

bool PreviewElement::setWidthMm(double mm)
{
    if (!isCoordinate(mm) || mm < 0)
        return false;
    m_width = mm;
    applyGeometry();
    return true;
}

bool PreviewElement::setHeightMm(double mm)
{
    if (!isCoordinate(mm) || mm < 0)
        return false;
    m_height = mm;
    applyGeometry();
    return true;
}

void PreviewElement::placeMm(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

double PreviewElement::pixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

int PreviewElement::toPixels(double mm) const
{
    return int(std::lround(mm * pixelsPerMm()));
}

void PreviewElement::applyGeometry()
{
    // Both edges are rounded from millimetres, so elements that meet in
    // millimetres meet in pixels too.
    const int x = toPixels(m_left);
    const int y = toPixels(m_top);
    setGeometry(x, y, toPixels(m_left + m_width) - x, toPixels(m_top + m_height) - y);
}

void PreviewElement::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

} // namespace tavori
