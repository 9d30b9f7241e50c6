#pragma once

#include "render/SheetProduct.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavori {

// The label sheets the program knows: its own few, those of the label
// templates installed on the system (disc labels, and the rectangles the size
// of a card), and the user's own.
class SheetCatalogue
{
public:
    // Where the system's label templates are installed.
    static QString systemFolder();

    // The program's own entries, then the templates of folder, then the user's
    // own products. A folder that is missing or holds no templates leaves the
    // program's own and the user's.
    static SheetCatalogue load(const QString& folder = systemFolder());

    // The program's own entries: two-up A4 sheets of the three disc sizes.
    static QList<SheetProduct> builtIn();
    // The disc labels and the card-sized rectangles of the templates in folder
    // (its paper-sizes.xml and every *-templates.xml), an equivalent product
    // taking what its original gives. A file that cannot be read, or breaks
    // off, gives what it held up to there.
    static QList<SheetProduct> readTemplates(const QString& folder);

    const QList<SheetProduct>& products() const { return m_products; }
    // The products whose labels take cards of that kind.
    QList<SheetProduct> forCard(CardKind kind) const;
    // The product of that name ("BRAND PART", letter case and runs of blanks
    // aside); the user's own comes before a catalogue entry of the same name.
    std::optional<SheetProduct> find(const QString& name) const;

private:
    QList<SheetProduct> m_products;
};

} // namespace tavori
