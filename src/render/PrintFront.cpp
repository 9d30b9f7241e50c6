/*
 * Prints the front card: a square frame of four lines, up to two seal lines, the title and index,
 * and the illustration when asked for. The numbers of the front card are chosen here, while
 * PrintSteps does the work shared with the rear. Line style, font and scale are state of the
 * surface, so the order of the calls counts.
 */
#include "render/PrintFront.h"

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "render/CardGeometry.h"
#include "render/PrintSteps.h"
#include "render/PrintSurface.h"

namespace tavori {

void PrintFront(const LabelDocument& doc, const RunState& state, PrintSurface& surface,
                const PreviewPicture& Picture1)
{
    using namespace CardGeometry;
    surface.setScaleMode(PrintSurface::Millimetres);

    // The frame takes whatever ForeColor the surface holds.
    PrintSteps::frameStyle(doc, surface);
    surface.Line(FrontFrameMin, FrontFrameMin, FrontFrameMax, FrontFrameMin);
    surface.Line(FrontFrameMin, FrontFrameMax, FrontFrameMax, FrontFrameMax);
    surface.Line(FrontFrameMin, FrontFrameMin, FrontFrameMin, FrontFrameMax);
    surface.Line(FrontFrameMax, FrontFrameMin, FrontFrameMax, FrontFrameMax);
    // The frame's style ends here, before anything else is drawn.
    surface.setDrawStyle(0);

    PrintSteps::standardFontSet(doc, surface);
    // A count of 1 gives the top line alone, 2 gives both, any other count none.
    if (doc.intSealCount == 1 || doc.intSealCount == 2)
        PrintSteps::spineLine(doc, surface, FrontTopSealY);
    if (doc.intSealCount == 2)
        PrintSteps::spineLine(doc, surface, FrontBottomSealY);

    const BandTops bands = frontBands(doc.intLayout);
    PrintSteps::titleAndIndex(doc, surface, bands);
    if (state.intWithPicture == -1)
        PrintSteps::illustration(surface, Picture1, bands.P);
    surface.EndDoc();
}

} // namespace tavori
