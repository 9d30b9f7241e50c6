/*
 * Stores and reads back the last choice of sheet, under a settings group named after the card's
 * kind. Only the product's name is kept, and sheetProduct looks it up in the catalogue when asked.
 */
#include "render/CardPrintChoice.h"

#include "platform/ProgramSettings.h"
#include "render/SheetCatalogue.h"

#include <QSettings>

namespace tavori {

namespace {
QString groupOf(CardKind kind)
{
    return QStringLiteral("CardPrint/") + CardKinds::key(kind);
}
} // namespace

CardPrintChoice CardPrintChoice::load(CardKind kind)
{
    QSettings s = programSettings();
    s.beginGroup(groupOf(kind));
    // A key never saved reads as an empty string, which stands for no product or every position.
    return {s.value(QStringLiteral("product")).toString(),
            s.value(QStringLiteral("positions")).toString()};
}

bool CardPrintChoice::save(CardKind kind) const
{
    QSettings s = programSettings();
    s.beginGroup(groupOf(kind));
    s.setValue(QStringLiteral("product"), product);
    s.setValue(QStringLiteral("positions"), positions);
    s.endGroup();
    // QSettings may put off writing, so status() tells of a failed write only after sync().
    s.sync();
    return s.status() == QSettings::NoError;
}

std::optional<SheetProduct> CardPrintChoice::sheetProduct() const
{
    if (product.isEmpty())
        return std::nullopt;
    return SheetCatalogue::load().find(product);
}

} // namespace tavori
