#pragma once

#include "render/CardDescription.h"
#include "render/CardPlan.h"
#include "render/CardSheet.h"

#include <QImage>

namespace tavori {

// A disc label or a DVD insert as a card description, for the one renderer:
// its lines of text (a turned one as a group that turns it), and its picture
// and filled areas as pictures cut to their shapes (the ring of a disc), made
// at pixelsPerMm. Nothing of the card lies outside its clip.
CardDescription describeCardPlan(const CardPlan& plan, const QImage& picture, double pixelsPerMm);

// The card at every place of the sheet, each a group moved onto its place, and
// the sheet's cut circles and crop and fold marks as hairlines (folds dashed).
CardDescription describeCardSheet(const CardSheet& sheet, const CardPlan& plan,
                                  const QImage& picture, double pixelsPerMm);

// The finest the pictures of a printed card are made: what a printer lays
// down of a picture (FinestPicturePpi).
double printedPicturePixelsPerMm();

} // namespace tavori
