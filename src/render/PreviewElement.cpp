/*
 * Keeps an element's place in millimetres and derives its pixel rectangle on demand. The single
 * setters go through setMm, which checks the value and emits changed only when it differs; placeMm
 * skips both steps and emits every time.
 */
#include "render/PreviewElement.h"

#include "platform/Metrics.h"

#include <QRect>
#include <cmath>

namespace tavori {

namespace {
// Far beyond any card and still well inside the pixel range of a window.
constexpr double kMaxMm = 10000;
} // namespace

PreviewElement::PreviewElement(QObject* parent) : QObject(parent) {}

bool PreviewElement::isCoordinate(double mm)
{
    // NaN and infinities fail the first test; 10000 itself still passes.
    return std::isfinite(mm) && std::fabs(mm) <= kMaxMm;
}

bool PreviewElement::setMm(double& value, double mm, bool isLength)
{
    if (!isCoordinate(mm) || (isLength && mm < 0))
        return false;
    if (value != mm) {
        value = mm;
        emit changed();
    }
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
    emit changed();
}

void PreviewElement::setVisible(bool shown)
{
    if (m_hidden == !shown)
        return;
    m_hidden = !shown;
    emit changed();
}

double PreviewElement::pixelsPerMm() const
{
    return Metrics::pixelsPerMm();
}

int PreviewElement::toPixels(double mm) const
{
    return Metrics::mmToPixels(mm);
}

QRect PreviewElement::geometry() const
{
    const int left = toPixels(m_left);
    const int top = toPixels(m_top);
    // The size is the distance between rounded edges, not the rounded length: at 4 pixels per
    // millimetre, left 0.4 and width 0.4 give edges 1.6 → 2 and 3.2 → 3, so 1 pixel, where 1.6
    // alone would round to 2.
    return QRect(left, top, toPixels(m_left + m_width) - left, toPixels(m_top + m_height) - top);
}

} // namespace tavori
