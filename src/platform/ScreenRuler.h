#pragma once

#include <optional>

class QScreen;

namespace tavori {

// How many of the desktop's pixels make a real millimetre on a screen: what
// the screen reports of its own size, or what the user measured against a
// ruler once, kept in the settings for that screen.
class ScreenRuler
{
public:
    // Pixels (as widgets count them) per millimetre on the screen.
    static double pixelsPerMm(const QScreen* screen);
    // What the screen itself reports, or nothing when it reports no size.
    static std::optional<double> reportedPixelsPerMm(const QScreen* screen);
    // The measured value kept for the screen, if any.
    static std::optional<double> measuredPixelsPerMm(const QScreen* screen);
    // Keeps a measured value for the screen; nothing given forgets it.
    // Returns false when the settings could not be written.
    static bool keepMeasured(const QScreen* screen, std::optional<double> pixelsPerMm);

    // Values a screen can sensibly have (a tenth of the logical density to ten times it).
    static bool isPlausible(double pixelsPerMm, double logicalPixelsPerMm);
};

} // namespace tavori
