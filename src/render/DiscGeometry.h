#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace tavori {

// The label on the disc itself: a ring between an outer and an inner diameter,
// in millimetres from the top-left corner of the square round the disc.
struct DiscGeometry
{
    // A sticker for an ordinary disc, and the two other kinds people buy.
    static constexpr double DefaultOuter = 117;
    static constexpr double DefaultInner = 41;
    static constexpr double FullFaceOuter = 118; // printable discs, printed to the hub
    static constexpr double FullFaceInner = 22;
    static constexpr double WideOuter = 117; // "wide" stickers with a small hole
    static constexpr double WideInner = 17;
    // The largest disc (a 120 mm disc) and the smallest hole a label may have.
    static constexpr double MaxOuter = 120;
    static constexpr double MinInner = 5;

    // Text keeps this far from the rim and from the hole.
    static constexpr double RimMargin = 3;
    static constexpr double HoleMargin = 2;

    double outer = DefaultOuter;
    double inner = DefaultInner;

    double outerRadius() const { return outer / 2; }
    double innerRadius() const { return inner / 2; }
    QPointF centre() const { return {outer / 2, outer / 2}; }
    QRectF bounds() const { return {0, 0, outer, outer}; }
    // The printable ring: the disc with the hole cut out.
    QPainterPath ring() const;
    // The two circles the label is cut along.
    QRectF outerCircle() const { return bounds(); }
    QRectF innerCircle() const;

    // The room across a circle of radius r about the centre for a line that
    // spans top to bottom (mm below the disc's top): the part of the line's
    // height where the circle is narrowest decides. Empty when the line
    // leaves the circle.
    struct Span
    {
        double left = 0;
        double right = 0;
        double width() const { return right - left; }
    };
    bool spanWithin(double radius, double top, double bottom, Span& span) const;

    // Whether both numbers make a disc: an outer diameter up to 120 mm, a hole
    // of at least 5 mm and smaller than the disc.
    static bool isValid(double outer, double inner);
};

} // namespace tavori
