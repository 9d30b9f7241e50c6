/*
 * Does the circle arithmetic behind the disc label: its outline, the room for a line of text, and
 * the limits on its diameters.
 */
#include "render/DiscGeometry.h"

#include <algorithm>
#include <cmath>

namespace tavori {

QPainterPath DiscGeometry::ring() const
{
    QPainterPath path;
    // Odd-even filling leaves the area inside both circles empty, which makes the hole.
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(outerCircle());
    path.addEllipse(innerCircle());
    return path;
}

QRectF DiscGeometry::innerCircle() const
{
    const QPointF c = centre();
    return {c.x() - innerRadius(), c.y() - innerRadius(), inner, inner};
}

bool DiscGeometry::spanWithin(double radius, double top, double bottom, Span& span) const
{
    const double cy = centre().y();
    // The circle is narrowest at the edge of the line farthest from the centre.
    const double far = std::max(std::abs(top - cy), std::abs(bottom - cy));
    if (far >= radius)
        return false;
    // On a 117 mm disc with radius 50, a line from 28.5 to 33.5 has far = 30 and half = 40, so it
    // may run from 18.5 to 98.5.
    const double half = std::sqrt(radius * radius - far * far);
    span.left = centre().x() - half;
    span.right = centre().x() + half;
    return true;
}

bool DiscGeometry::isValid(double outer, double inner)
{
    return std::isfinite(outer) && std::isfinite(inner) && outer > 0 && outer <= MaxOuter &&
           inner >= MinInner && inner < outer;
}

} // namespace tavori
