#include "document/LabelDocument.h"
#include "render/CardGeometry.h"
#include "render/DrawFront.h"
#include "render/DrawRear.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewPicture.h"
#include "render/PreviewSettings.h"

namespace tavori {

using namespace CardGeometry;
using namespace PreviewSettings;

namespace {
// Both cards are shown by the same steps over their own numbers: first the
// frame, the seal lines, the spine titles and the picture's place, where a
// failure is taken for a bad standard font; then the picture, the title and
// the index, where a failure is skipped.
void DrawCard(const CardSide& card, const PreviewElements& e, LabelDocument& doc,
              MessageBoxes& messages)
{
    Settings frame;
    const int style = lineStyleNumber(doc.intBorderStyle);
    for (PreviewLine* line : e.lines())
        addLineStyle(frame, line, style);
    addFrameLines(frame, e, card.frame);
    addShown(frame, e.Label1, false);
    addShown(frame, e.Label4, false);
    if (doc.intSealCount == 1 || doc.intSealCount == 2) {
        addStandardLine(frame, e.Label1, card.seals.top, doc);
        addShown(frame, e.Label1, true);
    }
    if (doc.intSealCount == 2) {
        addStandardLine(frame, e.Label4, card.seals.bottom, doc);
        addShown(frame, e.Label4, true);
    }
    // The spine titles are shown before they are set; the front card hides them.
    addShown(frame, e.Label2, card.spines.has_value());
    if (card.spines)
        addStandardLine(frame, e.Label2, card.spines->top, doc);
    addShown(frame, e.Label3, card.spines.has_value());
    if (card.spines)
        addStandardLine(frame, e.Label3, card.spines->bottom, doc);
    const BandTops bands = card.bands(doc.intLayout);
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
} // namespace

void DrawFront(const PreviewElements& e, LabelDocument& doc, MessageBoxes& messages)
{
    DrawCard(frontCard(), e, doc, messages);
}

void DrawRear(const PreviewElements& e, LabelDocument& doc, MessageBoxes& messages)
{
    DrawCard(rearCard(), e, doc, messages);
}

} // namespace tavori
