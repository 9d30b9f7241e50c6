/*
 * Prints the rear card: a frame with a strip line near each of its two ends, up to two seal lines,
 * the two spine titles, the title and index, and the illustration when asked for. Positions are
 * chosen here and the drawing steps come from PrintSteps. The surface carries line style and font
 * from call to call, so each must be set before the lines that use it.
 */
#include "render/PrintRear.h"

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "render/CardGeometry.h"
#include "render/PrintSteps.h"
#include "render/PrintSurface.h"

namespace tavori {

void PrintRear(const LabelDocument& doc, const RunState& state, PrintSurface& surface,
               const PreviewPicture& Picture1)
{
    using namespace CardGeometry;
    surface.setScaleMode(PrintSurface::Millimetres);

    // The frame takes whatever ForeColor the surface holds.
    PrintSteps::frameStyle(doc, surface);
    surface.Line(RearLeft, RearTop, RearRight, RearTop);
    surface.Line(RearLeft, RearTopStrip, RearRight, RearTopStrip);
    surface.Line(RearLeft, RearBottomStrip, RearRight, RearBottomStrip);
    surface.Line(RearLeft, RearBottom, RearRight, RearBottom);
    // The two uprights run the full height, so they close the strips as well as the middle.
    surface.Line(RearLeft, RearTop, RearLeft, RearBottom);
    surface.Line(RearRight, RearTop, RearRight, RearBottom);
    surface.setDrawStyle(0);

    PrintSteps::standardFontSet(doc, surface);
    if (doc.intSealCount == 1 || doc.intSealCount == 2)
        PrintSteps::spineLine(doc, surface, RearTopSealY);
    if (doc.intSealCount == 2)
        PrintSteps::spineLine(doc, surface, RearBottomSealY);
    // The spine titles do not depend on the seal count and print even when it is 0.
    PrintSteps::spineLine(doc, surface, RearTopSpineY);
    PrintSteps::spineLine(doc, surface, RearBottomSpineY);

    // The layout number decides the band tops, and the illustration takes its own from the same
    // set as the title and index.
    const BandTops bands = rearBands(doc.intLayout);
    PrintSteps::titleAndIndex(doc, surface, bands);
    if (state.intWithPicture == -1)
        PrintSteps::illustration(surface, Picture1, bands.P);
    surface.EndDoc();
}

} // namespace tavori
