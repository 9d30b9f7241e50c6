#pragma once

#include "render/CardPlan.h"
#include "render/TextLayout.h"

#include <optional>

namespace tavori {

// A font set with its text layout, as the disc label and the DVD insert
// measure their lines. A size no font can take leaves it without a layout:
// such a text finds room nowhere.
struct CardStyle
{
    CardFont font;
    std::optional<TextLayout> layout;
    double spacing = 0; // mm from one line to the next

    explicit CardStyle(CardFont f);
    bool usable() const { return layout.has_value(); }
    // The width of a line; lines too long for any card are not measured and
    // count as endless.
    double width(const QString& line) const;
    // The longest start of the text no wider than room, whole characters only.
    QString fitting(const QString& text, double room) const;
    // A line set at (x, top), straight.
    CardPlan::Text at(const QString& line, double x, double top, double width) const;
};

} // namespace tavori
