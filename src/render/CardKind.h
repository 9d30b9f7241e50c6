#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

namespace tavori {

// The paper cards made from one label: the front and the rear card of a CD
// case, the label on the disc itself and the wrap-around insert of a DVD case.
enum class CardKind
{
    Front,
    Rear,
    Disc,
    Dvd,
};

namespace CardKinds {
// The size of the card as it is cut (mm): the front 120 square, the rear
// 117 × 150, a disc its bounding square at the default diameter, the DVD
// insert 273 × 183.
QSizeF cutSize(CardKind kind);
// "front", "rear", "disc", "dvd": the names the command line takes.
QString key(CardKind kind);
std::optional<CardKind> fromKey(const QString& key);
// "表面", "裏面", "ディスク", "DVD": how the program names them to the user.
QString caption(CardKind kind);
} // namespace CardKinds

} // namespace tavori
