/*
 * Wraps the described sheet as a single group on a paper page and hands it to the card renderer,
 * first choosing how fine the picture needs to be.
 */
#include "render/CardSheetPainter.h"

#include "render/CardPlanDescription.h"
#include "render/CardRenderer.h"

#include <memory>

namespace tavori {

void paintCardSheet(QPainter& painter, const CardSheet& sheet, const CardPlan& card,
                    const QImage& picture, double dpiX, double dpiY, QPointF origin)
{
    // Pictures no finer than the device shows them, nor than a printer prints.
    const double pixelsPerMm = std::min(printedPicturePixelsPerMm(), std::max(dpiX, dpiY) / 25.4);
    CardDescription page;
    page.medium = CardDescription::Medium::Paper;
    // Shifting by minus origin brings the paper point at origin to the painter's (0, 0).
    page.add(CardDescription::Group{
        std::make_shared<CardDescription>(describeCardSheet(sheet, card, picture, pixelsPerMm)),
        std::nullopt, false, QTransform::fromTranslate(-origin.x(), -origin.y())});
    CardRenderer::paint(painter, page, dpiX, dpiY);
}

} // namespace tavori
