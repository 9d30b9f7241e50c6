#include "render/CardSheetPainter.h"

#include "render/CardPlanPainter.h"
#include "render/PrinterCalibration.h"

#include <QPaintDevice>
#include <QPainter>

namespace tavori {

namespace {
constexpr double MarkWidthMm = 0.25 * 25.4 / 72;
} // namespace

void paintCardSheet(QPainter& painter, const CardSheet& sheet, const CardPlan& card,
                    const QImage& picture, const QTransform& paperToDevice)
{
    for (const QTransform& place : sheet.cards)
        paintCardPlan(painter, card, picture, place * paperToDevice);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWorldTransform(paperToDevice, true);
    painter.setBrush(Qt::NoBrush);
    QPen solid(Qt::black, MarkWidthMm, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(solid);
    for (const QRectF& circle : sheet.cutCircles)
        painter.drawEllipse(circle);
    for (const CardGeometry::Segment& s : sheet.cropMarks)
        painter.drawLine(QLineF(s.x1, s.y1, s.x2, s.y2));
    QPen dashed = solid;
    // 1 mm dashes with 0.5 mm gaps, in units of the pen's width.
    dashed.setDashPattern({1 / MarkWidthMm, 0.5 / MarkWidthMm});
    painter.setPen(dashed);
    for (const CardGeometry::Segment& s : sheet.foldMarks)
        painter.drawLine(QLineF(s.x1, s.y1, s.x2, s.y2));
    painter.restore();
}

QTransform paperToDevice(const QPaintDevice& device, QPointF origin,
                         const PrinterCalibration& calibration)
{
    QTransform t = QTransform::fromTranslate(-origin.x(), -origin.y());
    t *= QTransform::fromScale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    return t * calibration.deviceTransform(device);
}

} // namespace tavori
