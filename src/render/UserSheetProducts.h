#pragma once

#include "render/SheetProduct.h"

#include <QList>

namespace tavori {

// The sheets the user entered, kept in the program's settings. Their brand is
// "ユーザー" and their part the name the user gave.
namespace UserSheetProducts {
QString brand();
// The products kept; an entry whose numbers make no label (an edited
// settings file) is left out.
QList<SheetProduct> load();
// Keeps exactly these; false when the settings file could not be written.
bool save(const QList<SheetProduct>& products);
} // namespace UserSheetProducts

} // namespace tavori
