/*
 * Gives the insert's panels in its own coordinates, and the cut edge and marks in sheet
 * coordinates, which are the insert's shifted by CutLeft and CutTop.
 */
#include "render/DvdGeometry.h"

#include "render/PrintSheet.h"

namespace tavori::DvdGeometry {

using CardGeometry::Segment;

QRectF backPanel()
{
    return {0, 0, Panel, Height};
}

QRectF spine()
{
    return {SpineLeft, 0, Spine, Height};
}

QRectF frontPanel()
{
    return {SpineRight, 0, Panel, Height};
}

namespace Sheet {

QRectF cut()
{
    return {CutLeft, CutTop, Width, Height};
}

std::vector<Segment> cropMarks()
{
    using SheetLayout::MarkGap;
    using SheetLayout::MarkLength;
    const QRectF c = cut();
    std::vector<Segment> marks;
    // dx and dy are the signs that point away from the cut, so both marks start MarkGap outside
    // the corner and never touch the insert.
    const auto corner = [&](double x, double y, double dx, double dy) {
        marks.push_back({x + dx * MarkGap, y, x + dx * (MarkGap + MarkLength), y});
        marks.push_back({x, y + dy * MarkGap, x, y + dy * (MarkGap + MarkLength)});
    };
    corner(c.left(), c.top(), -1, -1);
    corner(c.right(), c.top(), 1, -1);
    corner(c.left(), c.bottom(), -1, 1);
    corner(c.right(), c.bottom(), 1, 1);
    return marks;
}

std::vector<Segment> foldMarks()
{
    using SheetLayout::MarkGap;
    using SheetLayout::MarkLength;
    const QRectF c = cut();
    std::vector<Segment> marks;
    // On the sheet the folds stand at 12 + 129.5 = 141.5 and 12 + 143.5 = 155.5, each marked above
    // and below the cut.
    for (double fold : {SpineLeft, SpineRight}) {
        const double x = c.left() + fold;
        marks.push_back({x, c.top() - MarkGap - MarkLength, x, c.top() - MarkGap});
        marks.push_back({x, c.bottom() + MarkGap, x, c.bottom() + MarkGap + MarkLength});
    }
    return marks;
}

} // namespace Sheet

} // namespace tavori::DvdGeometry
