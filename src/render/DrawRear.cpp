/*
 * Sets the same preview elements that the front card uses to the rear card, again as a frame list
 * run with the font fallback and then a content list that skips failures. Because the elements are
 * shared, whatever the front hides has to be shown again here, and its line ends replaced.
 */
#include "render/DrawRear.h"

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

void DrawRear(const PreviewElements& e, LabelDocument& doc, MessageBoxes& messages)
{
    Settings frame;
    const int style = lineStyleNumber(doc.intBorderStyle);
    for (PreviewLine* line : e.lines())
        addLineStyle(frame, line, style);
    // Four horizontal lines: Line1 and Line4 are the outer edges, Line2 and Line3 mark off the
    // strips at top and bottom.
    addLineEnds(frame, e.Line1, RearLeft, RearTop, RearRight, RearTop);
    addLineEnds(frame, e.Line2, RearLeft, RearTopStrip, RearRight, RearTopStrip);
    addLineEnds(frame, e.Line3, RearLeft, RearBottomStrip, RearRight, RearBottomStrip);
    addLineEnds(frame, e.Line4, RearLeft, RearBottom, RearRight, RearBottom);
    // DrawFront hides Line5 and Line6, so they are shown explicitly before they become the left
    // and right edges.
    addShown(frame, e.Line5, true);
    addLineEnds(frame, e.Line5, RearLeft, RearTop, RearLeft, RearBottom);
    addShown(frame, e.Line6, true);
    addLineEnds(frame, e.Line6, RearRight, RearTop, RearRight, RearBottom);
    addShown(frame, e.Label1, false);
    addShown(frame, e.Label4, false);
    if (doc.intSealCount == 1 || doc.intSealCount == 2) {
        addStandardLine(frame, e.Label1, RearTopSealY, doc);
        addShown(frame, e.Label1, true);
    }
    if (doc.intSealCount == 2) {
        addStandardLine(frame, e.Label4, RearBottomSealY, doc);
        addShown(frame, e.Label4, true);
    }
    // Unlike the seal lines, these two do not depend on the seal count.
    addShown(frame, e.Label2, true);
    addStandardLine(frame, e.Label2, RearTopSpineY, doc);
    addShown(frame, e.Label3, true);
    addStandardLine(frame, e.Label3, RearBottomSpineY, doc);
    const BandTops bands = rearBands(doc.intLayout);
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
