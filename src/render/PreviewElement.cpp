#include "render/PreviewElement.h"

#include "platform/Metrics.h"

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

bool PreviewElement::setMm(double& value, double mm, bool isLength)
{
    if (!isCoordinate(mm) || (isLength && mm < 0))
        return false;
    value = mm;
    applyGeometry();
    return true;
}

bool PreviewElement::setLeftMm(double mm)
{
    return setMm(m_left, mm, false);
}

bool PreviewElement::setTopMm(double mm)
{
    return setMm(m_top, mm, false);
}

bool PreviewElement::setWidthMm(double mm)
{
    return setMm(m_width, mm, true);
}

bool PreviewElement::setHeightMm(double mm)
{
    return setMm(m_height, mm, true);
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
    return Metrics::pixelsPerMm(logicalDpiX());
}

int PreviewElement::toPixels(double mm) const
{
    return Metrics::mmToPixels(mm, logicalDpiX());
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
