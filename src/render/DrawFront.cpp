/*
 * Sets the shared preview elements to the front card by collecting settings in two lists and
 * running each as a whole. The frame list, with border, seal lines and picture position, runs
 * first through the font fallback. The content list follows with picture, title and index, and
 * there a failed setting is skipped. Both take their heights from the same band tops.
 */
#include "render/DrawFront.h"

#include "document/LabelDocument.h"
#include "render/CardGeometry.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewSettings.h"

namespace tavori {

using namespace CardGeometry;
using namespace PreviewSettings;

void DrawFront(const PreviewElements& e, LabelDocument& doc, MessageBoxes& messages)
{
    constexpr double lo = FrontFrameMin;
    constexpr double hi = FrontFrameMax;

    Settings frame;
    const int style = lineStyleNumber(doc.intBorderStyle);
    for (PreviewLine* line : e.lines())
        addLineStyle(frame, line, style);
    addLineEnds(frame, e.Line1, lo, lo, hi, lo);
    addLineEnds(frame, e.Line2, lo, hi, hi, hi);
    addLineEnds(frame, e.Line3, lo, lo, lo, hi);
    addLineEnds(frame, e.Line4, hi, lo, hi, hi);
    addShown(frame, e.Line5, false);
    addShown(frame, e.Line6, false);
    // Both are hidden first, so a seal count other than 1 or 2 leaves neither showing; 1 brings
    // back Label1 alone, 2 brings back both.
    addShown(frame, e.Label1, false);
    addShown(frame, e.Label4, false);
    if (doc.intSealCount == 1 || doc.intSealCount == 2) {
        addStandardLine(frame, e.Label1, FrontTopSealY, doc);
        addShown(frame, e.Label1, true);
    }
    if (doc.intSealCount == 2) {
        addStandardLine(frame, e.Label4, FrontBottomSealY, doc);
        addShown(frame, e.Label4, true);
    }
    addShown(frame, e.Label2, false);
    addShown(frame, e.Label3, false);
    // The lambda below holds bands by reference, so frame must run before this function returns.
    const BandTops bands = frontBands(doc.intLayout);
    frame.push_back([&] { return e.Picture1->setLeftMm(PictureLeft); });
    frame.push_back([&] { return e.Picture1->setTopMm(bands.P); });
    runWithFontFallback(frame, doc, messages);

    Settings content;
    addPictureLoad(content, e.Picture1, doc, messages);
    addTitleOffset(content, e.lblDamy, doc, bands.T);
    addTitleBox(content, e, doc, bands.T);
    addIndexBox(content, e, doc, bands.I);
    runSkippingFailures(content);
}

} // namespace tavori
