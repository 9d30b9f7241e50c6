#pragma once

#include <QtGlobal>
#include <optional>
#include <span>

namespace tavori {

// Tops of the title, index and illustration bands (millimetres) by layout.
struct BandTops
{
    double T = 0; // title
    double I = 0; // index
    double P = 0; // illustration
};

// The numbers both the previews and the printing use, so that what the window
// shows and what the page carries agree position for position.
namespace CardGeometry {
constexpr double ColumnLeft = 5.5; // seal lines, title, index, back box
constexpr double ColumnWidth = 116;
constexpr double ColumnRight = 121.5;
constexpr double TitleBandHeight = 20;
constexpr double IndexBandHeight = 59;
constexpr double PictureLeft = 6;
constexpr double PictureWidth = 115; // the design size of Picture1
constexpr double PictureHeight = 39;
constexpr double TwipsPerMm = 56.7;

// Front card: a 120 mm square with sides at 5 and 125.
constexpr double FrontFrameMin = 5;
constexpr double FrontFrameMax = 125;
constexpr double FrontTopSealY = 0;
constexpr double FrontBottomSealY = 126;

// Rear card: 117 × 150 with spine strips 6 tall at top and bottom.
constexpr double RearLeft = 5;
constexpr double RearRight = 122;
constexpr double RearTop = 5;
constexpr double RearTopStrip = 11;
constexpr double RearBottomStrip = 149;
constexpr double RearBottom = 155;
constexpr double RearTopSpineY = 5.5;
constexpr double RearBottomSpineY = 149.5;
constexpr double RearTopSealY = 0;
constexpr double RearBottomSealY = 156;

// A layout outside 1 to 3 puts every band at 0.
BandTops frontBands(qint16 layout);
BandTops rearBands(qint16 layout);

// A frame line from (x1, y1) to (x2, y2).
struct Segment
{
    double x1;
    double y1;
    double x2;
    double y2;
};

// The tops of a pair of text lines across the card, one above the other.
struct LinePair
{
    double top;
    double bottom;
};

// What sets one card apart from the other; the preview and the print of a card
// are the same steps over these numbers.
struct CardSide
{
    // In the order the preview's Line1, Line2, … take them and the print draws them.
    std::span<const Segment> frame;
    LinePair seals;
    std::optional<LinePair> spines; // the rear card's spine titles
    BandTops (*bands)(qint16 layout);
};

const CardSide& frontCard();
const CardSide& rearCard();
} // namespace CardGeometry

} // namespace tavori
