#pragma once

#include <QString>
#include <QTransform>

class QPaintDevice;

namespace tavori {

// How far a printer puts its page off from where the program means it to be,
// as the user measured it on the test page: a shift in millimetres (right and
// down) and, for printers that stretch the feed, a scale per axis. Kept per
// printer name in the program's settings and applied to every print on that
// printer.
struct PrinterCalibration
{
    static constexpr double MaxOffsetMm = 20;
    static constexpr double MinScale = 0.95;
    static constexpr double MaxScale = 1.05;

    double offsetX = 0; // mm, + moves the print right
    double offsetY = 0; // mm, + moves the print down
    double scaleX = 1;
    double scaleY = 1;

    bool isIdentity() const;
    bool operator==(const PrinterCalibration&) const = default;

    // The shift and stretch in the device's pixels, about the device's origin.
    QTransform deviceTransform(const QPaintDevice& device) const;
    // "横 +1.5 mm・縦 -0.5 mm・倍率 1.000 × 1.000", as the preview's title shows it.
    QString summary() const;

    // The calibration kept for the printer; none kept is the identity. Values
    // outside the ranges (an edited settings file) count as none.
    static PrinterCalibration load(const QString& printerName);
    // Keeps it for the printer; the identity is kept as nothing at all.
    // Returns false when the settings file could not be written.
    bool save(const QString& printerName) const;
    static bool reset(const QString& printerName);
};

} // namespace tavori
