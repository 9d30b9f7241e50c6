#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace tavori {

// Millimetres and twips on the screen: the main window measures in millimetres
// at the screen's logical DPI, dialogs are laid out in twips at 1 pixel = 15
// twips at 96 DPI, scaled with the screen.
class Metrics
{
public:
    static double screenDpi();
    static double pixelsPerMm(double dpi) { return dpi / 25.4; }
    static double pixelsPerMm() { return pixelsPerMm(screenDpi()); }
    // Rounded to the nearest pixel, so that elements that meet in millimetres
    // meet in pixels too.
    static int mmToPixels(double mm, double dpi);
    static int mmToPixels(double mm) { return mmToPixels(mm, screenDpi()); }
    static int twipsToPixels(int twips);
    static QRect twipsRect(int left, int top, int width, int height);
    static QSize twipsSize(int width, int height);
};

// The folders where the program's own data (default.bmp) is looked for: the
// data directory at its place relative to the binary (share/tavori beside bin/).
QStringList dataDirectories();

} // namespace tavori
