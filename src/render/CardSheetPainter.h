#pragma once

#include "render/CardPlan.h"
#include "render/CardSheet.h"

#include <QImage>
#include <QPointF>

class QPainter;

namespace tavori {

// Paints the sheet through the card renderer: the painter works in device
// pixels (dpiX and dpiY to the inch) and its origin lies at origin (mm) on the
// paper. A printer's calibration is a transform the painter already holds.
void paintCardSheet(QPainter& painter, const CardSheet& sheet, const CardPlan& card,
                    const QImage& picture, double dpiX, double dpiY, QPointF origin = {});

} // namespace tavori
