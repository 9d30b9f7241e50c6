#include "render/CardGeometry.h"

namespace tavori::CardGeometry {

BandTops frontBands(qint16 layout)
{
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

} // namespace tavori::CardGeometry
