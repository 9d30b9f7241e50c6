/*
 * Turns a label into a drawing plan for the wrap-around insert, in millimetres from its top-left
 * corner. planDvdInsert places folds, picture, title band and title, then the index and the spine
 * text. Title and index go through setInBox, which stops at the first line without room, unless
 * fitting has changed the index's size or columns; then setFitted draws it from the cells of the
 * fit.
 */
#include "render/DvdInsert.h"

#include "document/LabelDocument.h"
#include "platform/SystemColors.h"
#include "render/CardStyle.h"
#include "render/DvdGeometry.h"
#include "render/IndexFit.h"

#include <cmath>
#include <optional>

namespace tavori {

namespace {
using namespace DvdGeometry;

// Sets the lines in the box from its top, each aligned in the box's width,
// while they fit; returns how many did not.
qsizetype setInBox(CardPlan& plan, const QRectF& box, const QStringList& lines, const CardStyle& s,
                   qint16 align)
{
    // An alignment outside 0 to 2 sets nothing and reports nothing dropped; an unusable font
    // reports every line.
    if (!s.usable() || align < 0 || align > 2)
        return align < 0 || align > 2 ? 0 : lines.size();
    double top = box.top();
    qsizetype i = 0;
    for (; i < lines.size(); ++i) {
        // The tolerance keeps a line that ends exactly on the edge: with 5 mm spacing a 30 mm box
        // takes six lines, despite rounding in the sum.
        if (top + s.spacing > box.bottom() + 1e-9)
            break;
        const double w = s.width(lines[i]);
        // A line that is too wide ends the run, so it and all lines after it count as dropped,
        // even shorter ones.
        if (w > box.width() + 1e-9)
            break;
        double x = box.left();
        if (align == 1)
            x += (box.width() - w) / 2;
        else if (align == 2)
            x = box.right() - w;
        // An empty line adds no text but still moves the next one down.
        if (!lines[i].isEmpty())
            plan.texts.append(s.at(lines[i], x, top, w));
        top += s.spacing;
    }
    return lines.size() - i;
}
// The index flowed into the columns of its fit and made as small as the fit
// says; a line wider than its column (a list that never fits) keeps the
// characters that stand in it. Returns how many lines are lost or cut.
qsizetype setFitted(CardPlan& plan, const QStringList& lines, const CardFont& font,
                    const IndexFit& fit)
{
    CardFont smaller = font;
    smaller.points = fit.points;
    const CardStyle s(smaller);
    if (!s.usable())
        return lines.size();
    qsizetype cut = 0;
    // Lines are lost from the end of the list, so the first ones up to shown all have a cell.
    const qsizetype shown = lines.size() - fit.lostLines;
    for (qsizetype i = 0; i < shown; ++i) {
        QString line = fittedText(lines.at(i));
        if (line.isEmpty())
            continue;
        double w = s.width(line);
        if (w > fit.columnWidthMm + 1e-9) {
            line = s.fitting(line, fit.columnWidthMm);
            // Measured again because the alignment needs the width of what is left.
            w = s.width(line);
            ++cut;
        }
        plan.texts.append(s.at(line, fit.lineLeftMm(i, w), fit.cell(i).top(), w));
    }
    return fit.lostLines + cut;
}
} // namespace

CardPlan planDvdInsert(const LabelDocument& doc)
{
    CardPlan plan;
    plan.size = {Width, Height};
    plan.clip.addRect(QRectF(0, 0, Width, Height));
    plan.folds = {QLineF(SpineLeft, 0, SpineLeft, Height), QLineF(SpineRight, 0, SpineRight, Height)};

    // Leaves 117.5 by 171 mm: 30 for the title, 3 for the gap and 138 for the picture.
    const QRectF front = frontPanel().adjusted(Margin, Margin, -Margin, -Margin);
    const bool titleBelow = doc.intLayout == 3;
    const QRectF titleBox =
        titleBelow ? QRectF(front.left(), front.bottom() - TitleBand, front.width(), TitleBand)
                   : QRectF(front.left(), front.top(), front.width(), TitleBand);
    const QRectF pictureBox =
        titleBelow
            ? QRectF(front.left(), front.top(), front.width(), front.height() - TitleBand - BandGap)
            : QRectF(front.left(), front.top() + TitleBand + BandGap, front.width(),
                     front.height() - TitleBand - BandGap);
    QPainterPath pictureClip;
    pictureClip.addRect(pictureBox);
    plan.picture = CardPlan::Picture{pictureBox, pictureClip};

    const qint32 back = doc.lngTitleBackColor;
    // White and the window background colour add no fill. Other colours cover the panel's full
    // width, past the text margin.
    if (back != SystemColors::WindowBackground && back != 0xFFFFFF) {
        QPainterPath band;
        band.addRect(QRectF(SpineRight, titleBox.top(), Panel, titleBox.height()));
        plan.fills.append({band, back});
    }

    const CardStyle title(CardFont::title(doc));
    plan.droppedTitleLines =
        setInBox(plan, titleBox, CardText::lines(doc.strTitle), title, doc.intTitleAlign);
    const CardStyle index(CardFont::index(doc));
    const QRectF indexBox = backPanel().adjusted(Margin, Margin, -Margin, -Margin);
    const QStringList indexLines = CardText::lines(doc.strIndex);
    std::optional<IndexFit> fit;
    // index.layout is dereferenced here, so the usable() test must come first. Without a fit the
    // index goes through setInBox.
    if (doc.intIndexFit != 0 && index.usable() && doc.intIndexAlign >= 0 && doc.intIndexAlign <= 2)
        fit = fitIndex(indexLines, *index.layout, index.font.points, indexBox, doc.intIndexAlign);
    if (fit && !fit->unchanged)
        plan.droppedIndexLines = setFitted(plan, indexLines, index.font, *fit);
    else
        plan.droppedIndexLines = setInBox(plan, indexBox, indexLines, index, doc.intIndexAlign);

    // The spine title stands centred across the spine and along its length,
    // turned a quarter clockwise; characters beyond its length are left off.
    const CardStyle standard(CardFont::standard(doc));
    if (standard.usable() && !doc.strRear.isEmpty()) {
        const double room = Height - 2 * Margin;
        const QString text = standard.fitting(doc.strRear, room);
        const double w = standard.width(text);
        if (!text.isEmpty() && standard.spacing <= Spine) {
            CardPlan::Text t;
            t.text = text;
            t.font = standard.font;
            t.widthMm = w;
            t.heightMm = standard.spacing;
            QTransform place;
            // After the quarter turn the text's height runs to the left, so its origin is the
            // right edge of the turned line. With 6 mm spacing that is 129.5 + 10 = 139.5, leaving
            // 4 mm on either side.
            place.translate(SpineLeft + (Spine + standard.spacing) / 2, (Height - w) / 2);
            place.rotate(90);
            t.place = place;
            plan.texts.append(t);
        }
    }
    return plan;
}

} // namespace tavori
