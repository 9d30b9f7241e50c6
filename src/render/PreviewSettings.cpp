/*
 * Builds the preview's draw as a list of small operations, each a closure that sets one property
 * of one element and returns whether the element took it. Nothing is applied while the list is
 * built. Places, visibility and the choice of box are fixed at that time, while fonts, colours,
 * texts and the picture path are read from the document when the operation runs. The elements, the
 * document and the message boxes must therefore outlive the list.
 */
#include "render/PreviewSettings.h"

#include "document/LabelDocument.h"
#include "platform/MessageBoxes.h"
#include "render/CardGeometry.h"
#include "render/PictureFile.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"

namespace tavori::PreviewSettings {

using namespace CardGeometry;

namespace {
// A setting that an element always takes.
template <typename Apply> Setting taken(Apply apply)
{
    // Wraps a setter that returns nothing, so that it fits a list whose entries report success.
    return [apply] {
        apply();
        return true;
    };
}

} // namespace

int lineStyleNumber(int borderStyle)
{
    // Style 5 stays 5 and 6 becomes 0. A negative number passes through and is left for
    // setBorderStyle to refuse.
    return borderStyle <= 5 ? borderStyle : 0;
}

void addShown(Settings& out, PreviewElement* element, bool shown)
{
    out.push_back(taken([=] { element->setVisible(shown); }));
}

void addLineStyle(Settings& out, PreviewLine* line, int style)
{
    out.push_back([=] { return line->setBorderStyle(style); });
}

void addLineEnds(Settings& out, PreviewLine* line, const Segment& ends)
{
    // Each closure holds its own copy of the segment, so the caller's frame need not live until
    // the list runs. The four ends are separate settings, each with its own result.
    out.push_back([=] { return line->setX1(ends.x1); });
    out.push_back([=] { return line->setY1(ends.y1); });
    out.push_back([=] { return line->setX2(ends.x2); });
    out.push_back([=] { return line->setY2(ends.y2); });
}

void addFrameLines(Settings& out, const PreviewElements& e, std::span<const Segment> frame)
{
    constexpr std::size_t kNeverHidden = 4;
    const auto lines = e.lines();
    // The loop runs over the line elements, not the segments: with a frame of four segments the
    // fifth line and those after it are hidden, with six the fifth and sixth are shown and placed.
    // Segments beyond the last line element are left out.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= frame.size()) {
            addShown(out, lines[i], false);
            continue;
        }
        if (i >= kNeverHidden)
            addShown(out, lines[i], true);
        addLineEnds(out, lines[i], frame[i]);
    }
}

void addPlace(Settings& out, PreviewText* element, double top, double left, double width)
{
    out.push_back([=] { return element->setTopMm(top); });
    out.push_back([=] { return element->setLeftMm(left); });
    out.push_back([=] { return element->setWidthMm(width); });
}

namespace {
using D = LabelDocument;

// The fields of one font set and its colour.
struct FontSet
{
    QString D::*name;
    qint16 D::*size;
    qint16 D::*bold;
    qint16 D::*italic;
    qint32 D::*color;
};
// Pointers to members name the fields rather than their values, so one routine serves all three
// sets and still reads the document late.
constexpr FontSet kStandardSet{&D::strStdFont, &D::intStdSize, &D::intStdBold, &D::intStdItalic,
                               &D::lngStdColor};
constexpr FontSet kTitleSet{&D::strTitleFont, &D::intTitleSize, &D::intTitleBold,
                            &D::intTitleItalic, &D::lngTitleColor};
constexpr FontSet kIndexSet{&D::strIndexFont, &D::intIndexSize, &D::intIndexBold,
                            &D::intIndexItalic, &D::lngIndexColor};

// A font set applied as four settings: name, size, bold, italic. Each reads the
// document when it runs, so a fall-back of the standard font reaches the
// settings after it.
void addFontSet(Settings& out, PreviewText* element, const LabelDocument& doc, FontSet set)
{
    // Capturing doc itself by value would copy the whole document as it stands now. The pointer
    // makes each setting see the values of the moment it runs.
    const LabelDocument* d = &doc;
    out.push_back([=] { return element->setFontName(d->*set.name); });
    out.push_back([=] { return element->setFontSize(double(d->*set.size)); });
    // Any value but 0 turns the style on, so -1 counts as well as 1.
    out.push_back(taken([=] { element->setFontBold(d->*set.bold != 0); }));
    out.push_back(taken([=] { element->setFontItalic(d->*set.italic != 0); }));
}

void addForeColor(Settings& out, PreviewText* element, const LabelDocument& doc, FontSet set)
{
    const LabelDocument* d = &doc;
    out.push_back(taken([=] { element->setForeColor(d->*set.color); }));
}

// Shows the box that the alignment picks and hides the other two, in their
// order; an alignment outside 0 to 2 picks none and changes nothing.
template <typename Box>
Box* pickBox(Settings& out, const std::array<Box*, 3>& boxes, qint16 alignment)
{
    // The check also keeps the array index below in range. Null tells the caller to add no
    // settings for a box.
    if (alignment < 0 || alignment > 2)
        return nullptr;
    // Alignment 1 appends hide, show, hide.
    for (int i = 0; i < 3; ++i)
        addShown(out, boxes[std::size_t(i)], i == alignment);
    return boxes[std::size_t(alignment)];
}

// The chosen title or index box: left 5.5, top, height, width 116, its font set
// and its fore colour.
void addBox(Settings& out, PreviewTextBox* box, const LabelDocument& doc, double top, double height,
            FontSet set)
{
    out.push_back([=] { return box->setLeftMm(ColumnLeft); });
    out.push_back([=] { return box->setTopMm(top); });
    out.push_back([=] { return box->setHeightMm(height); });
    out.push_back([=] { return box->setWidthMm(ColumnWidth); });
    addFontSet(out, box, doc, set);
    addForeColor(out, box, doc, set);
}
} // namespace

void addStandardFont(Settings& out, PreviewText* element, const LabelDocument& doc)
{
    addFontSet(out, element, doc, kStandardSet);
}

void addStandardLine(Settings& out, PreviewLabel* label, double top, const LabelDocument& doc)
{
    addPlace(out, label, top, ColumnLeft, ColumnWidth);
    addStandardFont(out, label, doc);
    addForeColor(out, label, doc, kStandardSet);
    const LabelDocument* d = &doc;
    out.push_back(taken([=] { label->setCaption(d->strRear); }));
}

void addPictureLoad(Settings& out, PreviewPicture* picture, const LabelDocument& doc,
                    MessageBoxes& messages)
{
    const LabelDocument* d = &doc;
    MessageBoxes* m = &messages;
    // A failed load is reported here by the message, and the setting still counts as taken. An
    // empty path is no failure: it empties the box without a message.
    out.push_back(taken([=] {
        if (!picture->showFile(d->strPicture)) {
            Message message{QStringLiteral(".BMP ファイルが見つかりませんでした.")};
            message.detail = whyPictureCannotBeShown(d->strPicture);
            m->show(message);
        }
    }));
}

void addTitleOffset(Settings& out, PreviewLabel* block, const LabelDocument& doc, double T)
{
    const double s = doc.sngTitlePos;
    // Written as a negation so that a value that is not a number also hides the block. The offset
    // is read while the list is built, so the choice and the height hold for the whole run.
    if (!(s > 0)) {
        addShown(out, block, false);
        return;
    }
    addShown(out, block, true);
    const LabelDocument* d = &doc;
    out.push_back(taken([=] { block->setBackColor(d->lngTitleBackColor); }));
    // With T at 10 and an offset of 3 the block is placed at 10.1 with height 3, and the title box
    // starts at 13.
    out.push_back([=] { return block->setTopMm(T + 0.1); });
    out.push_back([=] { return block->setLeftMm(ColumnLeft); });
    out.push_back([=] { return block->setHeightMm(s); });
    out.push_back([=] { return block->setWidthMm(ColumnWidth); });
}

void addTitleBox(Settings& out, const PreviewElements& e, const LabelDocument& doc, double T)
{
    PreviewTextBox* box = pickBox(out, e.titleBoxes(), doc.intTitleAlign);
    if (!box)
        return;
    const double s = doc.sngTitlePos;
    // The box takes what the offset leaves of the band: its top moves down by s and its height
    // shrinks by s, so its bottom edge stays at T + TitleBandHeight.
    addBox(out, box, doc, T + s, TitleBandHeight - s, kTitleSet);
    const LabelDocument* d = &doc;
    out.push_back(taken([=] { box->setBackColor(d->lngTitleBackColor); }));
    out.push_back(taken([=] { box->setText(d->strTitle); }));
}

void addIndexBox(Settings& out, const PreviewElements& e, const LabelDocument& doc, double I)
{
    PreviewTextBox* box = pickBox(out, e.indexBoxes(), doc.intIndexAlign);
    if (!box)
        return;
    // Its back colour stays as designed.
    addBox(out, box, doc, I, IndexBandHeight, kIndexSet);
    const LabelDocument* d = &doc;
    out.push_back(taken([=] { box->setText(d->strIndex); }));
    // This only turns fitting on or off. The fit itself is worked out when fittedLines is asked
    // for, from the place, font and text the box has by then.
    out.push_back(taken([=] { box->setFitted(d->intIndexFit != 0); }));
}

} // namespace tavori::PreviewSettings
