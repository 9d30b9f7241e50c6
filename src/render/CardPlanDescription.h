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

// The card as the main window shows it, to scale, its top-left corner 5 mm in
// from the window's: the card, thin grey lines where it is cut (and folded),
// and under it in red what it had no room for (dropped, said in words).
CardDescription describeShownCard(const CardPlan& plan, const QImage& picture,
                                  const QString& dropped, double pixelsPerMm);
// Where describeShownCard puts the card's top-left corner (mm).
constexpr double ShownCardInset = 5;

// The finest the pictures of a printed card are made: what a printer lays
// down of a picture (FinestPicturePpi).
double printedPicturePixelsPerMm();

} // namespace tavori
