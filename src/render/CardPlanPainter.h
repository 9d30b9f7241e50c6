#pragma once

#include "render/CardPlan.h"

#include <QImage>
#include <QTransform>

class QPainter;

namespace tavori {

// Paints a disc label or a DVD insert: placement takes the card's millimetres
// to the painter's coordinates (a place on a sheet, a calibration, the
// window's scale are all only this transform). The painter's state is kept.
void paintCardPlan(QPainter& painter, const CardPlan& plan, const QImage& picture,
                   const QTransform& placement);

// The part of a picture that covers a rectangle of the given proportions with
// its own kept: all of it one way, its middle the other way.
QRectF coveringPart(const QSizeF& picture, const QSizeF& target);

} // namespace tavori
