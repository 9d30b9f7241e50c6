#pragma once

#include "render/CardKind.h"
#include "render/CardPlan.h"
#include "render/CardSheet.h"
#include "render/SheetProduct.h"

#include <QImage>
#include <QString>
#include <optional>

namespace tavori {

struct LabelDocument;

// One print of a disc label or a DVD insert: the card made from the label, the
// sheet it goes on and the picture it shows.
struct CardPrint
{
    CardKind kind = CardKind::Disc;
    CardPlan card;
    CardSheet sheet;
    QImage picture;

    // Throws PrintError (a position not on the product, a product for another
    // card). Without withPicture the card shows no picture.
    static CardPrint prepare(const LabelDocument& doc, CardKind kind,
                             const std::optional<SheetProduct>& product,
                             const QList<int>& positions, bool withPicture);

    // What the user is told of the lines left off, or nothing:
    // "タイトルの 1 行と曲目の 6 行はディスクに入りきらないため印刷されません。"
    static QString droppedText(const CardPlan& card, CardKind kind);
};

// The card of that kind made from the label (a disc of the disc's size).
CardPlan planCard(const LabelDocument& doc, CardKind kind, const DiscGeometry& disc);

// The label's picture as a disc label or a DVD insert shows it: its file read
// whole; a null image when there is none or it cannot be read.
QImage cardPicture(const LabelDocument& doc);

} // namespace tavori
