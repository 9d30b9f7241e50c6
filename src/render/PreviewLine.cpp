/*
 * Holds a line by its two ends and keeps the base's place as the box around them, so either end
 * may lie left of or above the other. Changed ends are announced through placeMm's signal.
 */
#include "render/PreviewLine.h"

#include <algorithm>
#include <cmath>

namespace tavori {

PreviewLine::PreviewLine(QObject* parent) : PreviewElement(parent) {}

bool PreviewLine::setEnd(double& end, double mm)
{
    if (!PreviewElement::isCoordinate(mm))
        return false;
    if (end != mm) {
        end = mm;
        placeOverEnds();
    }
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

// All four values are stored before the place is updated, so changed fires once and no listener
// sees a half-moved line.
void PreviewLine::setEnds(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    placeOverEnds();
}

void PreviewLine::placeOverEnds()
{
    placeMm(std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::fabs(m_x2 - m_x1),
            std::fabs(m_y2 - m_y1));
}

bool PreviewLine::setBorderStyle(int style)
{
    if (style < 0 || style > 6)
        return false;
    if (m_style != style) {
        m_style = style;
        emit changed();
    }
    return true;
}

QRect PreviewLine::geometry() const
{
    // A QRect made from two points includes both, so a level line is one pixel high where the
    // base's difference of edges would give zero.
    return QRect(QPoint(toPixels(m_x1), toPixels(m_y1)), QPoint(toPixels(m_x2), toPixels(m_y2)))
        .normalized();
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
    // Style 0 ends here and draws no line.
    default:
        return Qt::NoPen;
    }
}

} // namespace tavori
