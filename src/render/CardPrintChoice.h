#pragma once

#include "render/CardKind.h"
#include "render/SheetProduct.h"

#include <QString>
#include <optional>

namespace tavori {

// What the user last chose to print a card of a kind on: the sheet product
// (none: the card alone on A4) and the positions ("" every one), kept in the
// program's settings. The window shows a disc label in the product's size.
struct CardPrintChoice
{
    QString product;
    QString positions;

    static CardPrintChoice load(CardKind kind);
    // False when the settings file could not be written.
    bool save(CardKind kind) const;
    // The product it names, when the catalogue still has it.
    std::optional<SheetProduct> sheetProduct() const;
};

} // namespace tavori
