#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace tavori {

class MessageBoxes;

// The numbers typed into the boxes of the program's own settings dialogs, read
// and refused alike: a bad box gets one message that names it ("横の移動: …"),
// and holds the cursor with its text selected.
namespace NumberBox {
// The number in the box, when it is one, lies in min to max and has no more
// than decimals places; otherwise the message, and nothing.
std::optional<double> read(MessageBoxes& messages, QLineEdit* box, const QString& name, double min,
                           double max, int decimals);
// Refuses the box with a problem of its own.
void refuse(MessageBoxes& messages, QLineEdit* box, const QString& name, const QString& problem);
} // namespace NumberBox

} // namespace tavori
