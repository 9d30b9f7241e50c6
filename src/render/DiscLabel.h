#pragma once

#include "render/CardPlan.h"
#include "render/DiscGeometry.h"

namespace tavori {

struct LabelDocument;

// The label on the disc, made from the label's own content. The layout of the
// label picks how the picture stands, in the spirit of the cards' layouts:
//   1 (and any other value): the picture fills the disc under the text; the
//     title above the hole, the index below it;
//   2: the picture in a band across the disc through the hole, the title
//     above the band, the index below it;
//   3: the picture over the part above the hole; title and index below it.
// With seal lines the spine title runs along the rim on an arc: at the top,
// and for two seal lines at the bottom as well. Every line of text lies
// inside the ring; the lines that find no room there are counted as dropped,
// the title's from its end, the index's from the first that does not fit.
CardPlan planDiscLabel(const LabelDocument& doc, const DiscGeometry& disc);

} // namespace tavori
