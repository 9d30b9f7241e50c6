#pragma once

#include "document/LabelDocument.h"

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace tavori {
class PreviewElement;
}

namespace tavori::test {

// One preview element alone as the window shows it, over its own pixels.
QImage grabElement(const PreviewElement& element);

// One card drawn both ways: the client area as the window shows it, and the
// printed PDF page rasterised at the screen's resolution, cut to the same
// size, so that a pixel of one lies over the same millimetre of the other.
struct CardImages
{
    QImage preview;
    QImage paper;
    double pixelsPerMm = 0;      // of the preview
    double paperPixelsPerMm = 0; // of the paper
};

// Writes the label into dir, opens it as start-up does, shows and prints side
// ("A" or "B") without the illustration. At a scale above 1 the client area is
// drawn that much finer than the screen shows it, as on a screen of that many
// more pixels; the page is rasterised at paperScale times the screen's
// resolution (the same as the preview's unless given). Empty images when a step
// fails.
CardImages drawCard(const LabelDocument& doc, const QString& side, const QString& dir,
                    double scale = 1, double paperScale = 0);

// The client area drawn scale times finer than the screen shows it.
QImage renderClient(QWidget* client, double scale);

// The PDF page of path rasterised at dpi, or only its top-left part of that
// size in pixels; a null image when pdftoppm fails.
QImage rasterisePdf(const QString& path, double dpi, const QSize& size = {});

// How much ink lies in the rectangle: the sum of (255 - grey) over its pixels.
double inkIn(const QImage& image, const QRect& area);

// The darkest grey (0 black to 255 white) in the rectangle.
int darkestIn(const QImage& image, const QRect& area);

} // namespace tavori::test
