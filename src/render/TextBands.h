#pragma once

#include "render/CardGeometry.h"
#include "render/IndexFit.h"
#include "render/LostText.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace tavori {

struct LabelDocument;

// The bands the texts of a card stand in, and what of each falls outside:
// the title, the index, the spine titles and the seal lines. Paper clips
// each text to its band as the window's elements cut off their text.
namespace TextBands {

// The height of a seal line's or spine title's band on paper: the strip
// between the edge of the page or frame and the next frame line.
constexpr double LineBandHeight = 5.5;

// The band of the index, and where the title's band and its first line stand.
QRectF indexBand(const BandTops& bands);
QRectF titleBand(const BandTops& bands);
double titleTop(const LabelDocument& doc, const BandTops& bands);
// The band of a seal line or spine title whose top is at y.
QRectF lineBand(double y);

// The index as fitting lays it out; unchanged when the label does not fit it.
IndexFit indexFit(const LabelDocument& doc, const QRectF& band);

// One text of a card and its loss.
struct Loss
{
    QString element; // "title", "index", "spine", "seal"
    QRectF band;
    TextLoss loss;
};
// Every text of the card that loses something, in drawing order.
QList<Loss> lostOnCard(const LabelDocument& doc, const CardGeometry::CardSide& card,
                       TextPlacement placement);
// All of it added up.
TextLoss total(const QList<Loss>& losses);
// One line for each text that loses something, as the print command tells
// it before printing: "インデックス: 12 行が入りきりません".
QString report(const QList<Loss>& losses);

} // namespace TextBands

} // namespace tavori
