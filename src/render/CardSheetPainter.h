#pragma once

#include "render/CardPlan.h"
#include "render/CardSheet.h"

#include <QImage>
#include <QTransform>

class QPaintDevice;
class QPainter;

namespace tavori {

struct PrinterCalibration;

// Paints the sheet: the card at each of its places, then the cut circles and
// the crop and fold marks as black hairlines of 0.25 pt (folds dashed).
// paperToDevice takes the paper's millimetres to the painter's coordinates: a
// printer's origin and its calibration are only that transform.
void paintCardSheet(QPainter& painter, const CardSheet& sheet, const CardPlan& card,
                    const QImage& picture, const QTransform& paperToDevice);

// From the paper's millimetres to the device's pixels, for a device whose
// origin lies at origin (mm) on the paper, shifted and stretched as the
// printer's calibration says.
QTransform paperToDevice(const QPaintDevice& device, QPointF origin,
                         const PrinterCalibration& calibration);

} // namespace tavori
