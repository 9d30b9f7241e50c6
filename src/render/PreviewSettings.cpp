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

int lineStyleNumber(int borderStyle)
{
    return borderStyle <= 5 ? borderStyle : 0;
}

void addShown(Settings& out, QWidget* element, bool shown)
{
    out.push_back([=] {
        element->setVisible(shown);
        return true;
    });
}

void addLineStyle(Settings& out, PreviewLine* line, int style)
{
    out.push_back([=] { return line->setBorderStyle(style); });
}

void addLineEnds(Settings& out, PreviewLine* line, const Segment& ends)
{
    out.push_back([=] { return line->setX1(ends.x1); });
    out.push_back([=] { return line->setY1(ends.y1); });
    out.push_back([=] { return line->setX2(ends.x2); });
    out.push_back([=] { return line->setY2(ends.y2); });
}

void addFrameLines(Settings& out, const PreviewElements& e, std::span<const Segment> frame)
{
    constexpr std::size_t kNeverHidden = 4;
    const auto lines = e.lines();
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
// A font set applied as four settings: name, size, bold, italic. The getters
// read the document when the setting runs.
template <typename Name, typename Size, typename Bold, typename Italic>
void addFontSet(Settings& out, PreviewText* element, Name name, Size size, Bold bold, Italic italic)
{
    out.push_back([=] { return element->setFontName(name()); });
    out.push_back([=] { return element->setFontSize(size()); });
    out.push_back([=] {
        element->setFontBold(bold() != 0);
        return true;
    });
    out.push_back([=] {
        element->setFontItalic(italic() != 0);
        return true;
    });
}

Setting foreColor(PreviewText* element, const qint32& color)
{
    return [element, &color] {
        element->setForeColor(color);
        return true;
    };
}

// Shows the box that the alignment picks and hides the other two, in their
// order; an alignment outside 0 to 2 picks none and changes nothing.
template <typename Box>
Box* pickBox(Settings& out, const std::array<Box*, 3>& boxes, qint16 alignment)
{
    if (alignment < 0 || alignment > 2)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        addShown(out, boxes[std::size_t(i)], i == alignment);
    return boxes[std::size_t(alignment)];
}
} // namespace

void addStandardFont(Settings& out, PreviewText* element, const LabelDocument& doc)
{
    const LabelDocument* d = &doc;
    addFontSet(
        out, element, [d] { return d->strStdFont; }, [d] { return double(d->intStdSize); },
        [d] { return d->intStdBold; }, [d] { return d->intStdItalic; });
}

void addStandardLine(Settings& out, PreviewLabel* label, double top, const LabelDocument& doc)
{
    addPlace(out, label, top, ColumnLeft, ColumnWidth);
    addStandardFont(out, label, doc);
    out.push_back(foreColor(label, doc.lngStdColor));
    const LabelDocument* d = &doc;
    out.push_back([label, d] {
        label->setCaption(d->strRear);
        return true;
    });
}

void addPictureLoad(Settings& out, PreviewPicture* picture, const LabelDocument& doc,
                    MessageBoxes& messages)
{
    const LabelDocument* d = &doc;
    MessageBoxes* m = &messages;
    out.push_back([picture, d, m] {
        if (std::optional<QImage> image = loadPictureFile(d->strPicture))
            picture->setPicture(*image);
        else
            m->show(QStringLiteral(".BMP ファイルが見つかりませんでした."));
        return true;
    });
}

void addTitleOffset(Settings& out, PreviewLabel* block, const LabelDocument& doc, double T)
{
    const double s = doc.sngTitlePos;
    if (!(s > 0)) {
        addShown(out, block, false);
        return;
    }
    addShown(out, block, true);
    out.push_back([block, &doc] {
        block->setBackColor(doc.lngTitleBackColor);
        return true;
    });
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
    const LabelDocument* d = &doc;
    out.push_back([=] { return box->setLeftMm(ColumnLeft); });
    out.push_back([=] { return box->setTopMm(T + s); });
    out.push_back([=] { return box->setHeightMm(TitleBandHeight - s); });
    out.push_back([=] { return box->setWidthMm(ColumnWidth); });
    addFontSet(
        out, box, [d] { return d->strTitleFont; }, [d] { return double(d->intTitleSize); },
        [d] { return d->intTitleBold; }, [d] { return d->intTitleItalic; });
    out.push_back(foreColor(box, doc.lngTitleColor));
    out.push_back([box, d] {
        box->setBackColor(d->lngTitleBackColor);
        return true;
    });
    out.push_back([box, d] {
        box->setText(d->strTitle);
        return true;
    });
}

void addIndexBox(Settings& out, const PreviewElements& e, const LabelDocument& doc, double I)
{
    PreviewTextBox* box = pickBox(out, e.indexBoxes(), doc.intIndexAlign);
    if (!box)
        return;
    const LabelDocument* d = &doc;
    out.push_back([=] { return box->setLeftMm(ColumnLeft); });
    out.push_back([=] { return box->setTopMm(I); });
    out.push_back([=] { return box->setHeightMm(IndexBandHeight); });
    out.push_back([=] { return box->setWidthMm(ColumnWidth); });
    addFontSet(
        out, box, [d] { return d->strIndexFont; }, [d] { return double(d->intIndexSize); },
        [d] { return d->intIndexBold; }, [d] { return d->intIndexItalic; });
    out.push_back(foreColor(box, doc.lngIndexColor));
    out.push_back([box, d] {
        box->setText(d->strIndex);
        return true;
    });
}

} // namespace tavori::PreviewSettings
