/*
 * Keeps the band and frame positions of both cards as fixed tables and hands them out as two
 * shared CardSide records, each tied to its own frame lines and band function.
 */
#include "render/CardGeometry.h"

namespace tavori::CardGeometry {

BandTops frontBands(qint16 layout)
{
    // The order is title, index, illustration. In layout 1 the title at 5.5 is 20 tall, so the
    // index starts at 25.5 and ends at 84.5, just above the picture at 85.
    switch (layout) {
    case 1:
        return {5.5, 25.5, 85};
    case 2:
        return {5.5, 65.5, 25.5};
    case 3:
        return {104.5, 45.5, 5.5};
    default:
        return {0, 0, 0};
    }
}

BandTops rearBands(qint16 layout)
{
    // Each top is the front's plus 6, the height of the spine strip: 85 becomes 91. A change in
    // frontBands needs its match here.
    switch (layout) {
    case 1:
        return {11.5, 31.5, 91};
    case 2:
        return {11.5, 71.5, 31.5};
    case 3:
        return {110.5, 51.5, 11.5};
    default:
        return {0, 0, 0};
    }
}

namespace {
constexpr double lo = FrontFrameMin;
constexpr double hi = FrontFrameMax;
// Top, bottom, left and right.
constexpr Segment kFrontFrame[] = {
    {lo, lo, hi, lo},
    {lo, hi, hi, hi},
    {lo, lo, lo, hi},
    {hi, lo, hi, hi},
};
// Top, the inner edges of the two spine strips, bottom, left and right.
constexpr Segment kRearFrame[] = {
    {RearLeft, RearTop, RearRight, RearTop},
    {RearLeft, RearTopStrip, RearRight, RearTopStrip},
    {RearLeft, RearBottomStrip, RearRight, RearBottomStrip},
    {RearLeft, RearBottom, RearRight, RearBottom},
    {RearLeft, RearTop, RearLeft, RearBottom},
    {RearRight, RearTop, RearRight, RearBottom},
};
} // namespace

const CardSide& frontCard()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // front has no spines, so callers must test that optional.
    static const CardSide card{
        kFrontFrame, {FrontTopSealY, FrontBottomSealY}, std::nullopt, &frontBands};
    return card;
}

const CardSide& rearCard()
{
    static const CardSide card{kRearFrame,
                               {RearTopSealY, RearBottomSealY},
                               LinePair{RearTopSpineY, RearBottomSpineY},
                               &rearBands};
    return card;
}

} // namespace tavori::CardGeometry
