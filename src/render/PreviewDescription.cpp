#include "render/PreviewDescription.h"

#include "platform/SystemColors.h"
#include "render/IndexFit.h"
#include "render/LostText.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// More characters than the widest box can show of one line in its few rows,
// whatever the font: a line of megabytes is not laid out further.
constexpr qsizetype ShownCharsPerLine = 16384;

using D = CardDescription;

QRectF placeOf(const PreviewElement& e)
{
    return QRectF(e.leftMm(), e.topMm(), e.widthMm(), e.heightMm());
}

void describeLine(D& card, const PreviewLine& line)
{
    card.add(D::Line{QLineF(line.X1(), line.Y1(), line.X2(), line.Y2()), SystemColors::WindowText,
                     patternOfLineStyle(line.borderStyle()), D::Stroke::Pixel});
}

// The mark at the corner of a band whose text does not all show: a colour
// that stands out on a light card and on a dark one alike.
constexpr qint32 LostMarkColor = 0x001A50E8;
constexpr double LostMarkMm = 2;

qint16 alignmentOf(const PreviewText& box)
{
    const Qt::Alignment a = box.textAlignment();
    return (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
}

// The fit of a box that fits its lines, when it lays them out otherwise than
// the box would.
const PreviewTextBox::FittedLines* fitOf(const PreviewText& text)
{
    const auto* box = qobject_cast<const PreviewTextBox*>(&text);
    return box ? box->fittedLines() : nullptr;
}

// A fitted box: its lines in the fit's columns at the fit's size, each
// column cut at its edges, as paper prints them.
void describeFitted(D& card, const PreviewText& box, const PreviewTextBox::FittedLines& fitted)
{
    const IndexFit& fit = fitted.fit;
    const TextLayout& layout = box.layoutAt(fit.points);
    const QStringList& lines = fitted.lines;
    const qsizetype shown = lines.size() - fit.lostLines;
    const QPointF corner(box.leftMm(), box.topMm());
    for (qsizetype first = 0; first < shown && fit.rows > 0; first += fit.rows) {
        auto column = std::make_shared<D>();
        column->medium = D::Medium::Window;
        for (qsizetype i = first; i < std::min(shown, first + fit.rows); ++i) {
            const QString line = fittedText(lines.at(i));
            if (line.isEmpty())
                continue;
            const QPointF at(fit.lineLeftMm(i, layout.widthMm(line)), fit.cell(i).top());
            column->add(D::Text{layout, corner, line, box.foreColor(), at - corner});
        }
        const QRectF cell = fit.cell(first);
        card.add(D::Group{std::move(column),
                          QRectF(cell.left(), fit.band.top(), cell.width(), fit.band.height()),
                          false, QTransform()});
    }
}

// What of a shown text the window does not show, marked at its band's corner
// with a note that says how much.
void describeLoss(D& card, const PreviewText& text)
{
    if (text.isHidden() || text.boxText().isEmpty())
        return;
    const QRectF place = placeOf(text);
    TextLoss loss;
    if (const PreviewTextBox::FittedLines* fitted = fitOf(text))
        loss = TextLoss{fitted->fit.lostLines, fitted->fit.lostChars};
    else
        loss = lostText(text.boxText(), text.layout(), place, place.top(), alignmentOf(text),
                        TextPlacement::Wrapped);
    if (!loss.any())
        return;
    const QRectF mark(place.right() - LostMarkMm, place.bottom() - LostMarkMm, LostMarkMm,
                      LostMarkMm);
    card.add(D::Box{mark, LostMarkColor, true});
    card.notes.push_back(D::Note{mark, lossMessage(loss)});
}

// The lines of the text as the box shows them: each paragraph broken at the
// box's width, as many lines as reach into the box.
void describeText(D& card, const PreviewText& box)
{
    const QRectF place = placeOf(box);
    card.add(D::Box{place, box.backColor(), true});
    const QString& text = box.boxText();
    if (text.isEmpty())
        return;
    if (const PreviewTextBox::FittedLines* fitted = fitOf(box)) {
        describeFitted(card, box, *fitted);
        return;
    }
    auto inside = std::make_shared<D>();
    inside->medium = D::Medium::Window;
    const TextLayout& layout = box.layout();
    const double ppm = box.pixelsPerMm();
    // The box stands on whole pixels; the text keeps to the millimetres, and
    // goes on as far as the box's last pixel row.
    const double shownHeight = box.height() - (box.topMm() * ppm - box.y());
    // A font that claims no line height still moves each line down a little.
    const double spacing = std::max(layout.lineSpacingMm(), 0.01);
    const double boxWidth = box.widthMm();
    const Qt::Alignment alignment = box.textAlignment();
    double top = 0;
    for (const QStringView paragraph : QStringView(text).tokenize(u'\n')) {
        if (top * ppm >= shownHeight)
            break;
        const qsizetype room = qsizetype(std::ceil((shownHeight / ppm - top) / spacing));
        // However long a line, the box shows no more of it than this.
        const QString par = paragraph.left(ShownCharsPerLine).toString();
        for (const TextLayout::Line& line : layout.wrap(par, boxWidth, room)) {
            double left = 0;
            if (alignment & Qt::AlignHCenter)
                left = (boxWidth - line.widthMm) / 2;
            else if (alignment & Qt::AlignRight)
                left = boxWidth - line.widthMm;
            inside->add(D::Text{layout, QPointF(box.leftMm(), box.topMm()),
                                par.mid(line.start, line.length), box.foreColor(),
                                QPointF(left, top)});
            top += spacing;
        }
    }
    card.add(D::Group{std::move(inside), place, true, QTransform()});
}

void describePicture(D& card, const PreviewPicture& picture)
{
    const QRectF place = placeOf(picture);
    card.add(D::Box{place, 0x00FFFFFF, true});
    if (picture.shownPicture().isNull())
        return;
    auto inside = std::make_shared<D>();
    inside->medium = D::Medium::Window;
    inside->add(D::Picture{picture.shownPicture(), place, true});
    card.add(D::Group{std::move(inside), place, true, QTransform()});
}
void describeOne(D& card, const PreviewElement& element)
{
    if (const auto* line = qobject_cast<const PreviewLine*>(&element))
        describeLine(card, *line);
    else if (const auto* text = qobject_cast<const PreviewText*>(&element))
        describeText(card, *text);
    else if (const auto* picture = qobject_cast<const PreviewPicture*>(&element))
        describePicture(card, *picture);
}
} // namespace

CardDescription describePreview(const PreviewElements& e)
{
    D card;
    card.medium = D::Medium::Window;
    for (PreviewElement* element : e.all()) {
        const auto* line = qobject_cast<const PreviewLine*>(element);
        const auto* text = qobject_cast<const PreviewText*>(element);
        D::Element named{element->objectName(), placeOf(*element), !element->isHidden()};
        named.clickable = !line;
        named.wraps = named.clipped = text != nullptr;
        named.clipped = named.clipped || qobject_cast<const PreviewPicture*>(element);
        card.elements.push_back(named);
        if (!element->isHidden())
            describeOne(card, *element);
    }
    // Above every element, so that no element hides a mark.
    for (PreviewElement* element : e.all()) {
        if (const auto* text = qobject_cast<const PreviewText*>(element))
            describeLoss(card, *text);
    }
    return card;
}

CardDescription describeElement(const PreviewElement& element)
{
    D card;
    card.medium = D::Medium::Window;
    describeOne(card, element);
    return card;
}

} // namespace tavori
