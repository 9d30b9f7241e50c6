/*
 * Turns style numbers into dash patterns, finds named elements, and flattens a description's
 * nested groups into lists in page millimetres. The four placed lists share one recursive walk,
 * which hands each item that is not a group to a visitor with the transforms gathered on the way
 * down. The clips of groups are not applied, so an item that is cut off is still listed whole.
 */
#include "render/CardDescription.h"

#include <functional>

namespace tavori {

using Pattern = CardDescription::Pattern;

Pattern patternOfDrawStyle(int drawStyle)
{
    // 6 is solid by way of the default. The numbering is not that of patternOfLineStyle, where 1
    // is solid and 2 dashed, so the two must not be swapped.
    switch (drawStyle) {
    case 1:
        return Pattern::Dashed;
    case 2:
        return Pattern::Dotted;
    case 3:
        return Pattern::DashDot;
    case 4:
        return Pattern::DashDotDot;
    case 5:
        return Pattern::None;
    default:
        return Pattern::Solid;
    }
}

Pattern patternOfLineStyle(int lineStyle)
{
    switch (lineStyle) {
    case 1:
    case 6:
        return Pattern::Solid;
    case 2:
        return Pattern::Dashed;
    case 3:
        return Pattern::Dotted;
    case 4:
        return Pattern::DashDot;
    case 5:
        return Pattern::DashDotDot;
    default:
        return Pattern::None;
    }
}

const CardDescription::Element* CardDescription::element(const QString& name) const
{
    // The first match wins. The pointer leads into the elements vector, so adding to that vector
    // may leave it dangling.
    for (const Element& e : elements) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

namespace {
// Calls visit for every item that is not a group, with the transform of the
// groups around it.
void walk(const CardDescription& d, const QTransform& outer,
          const std::function<void(const CardDescription::Item&, const QTransform&)>& visit)
{
    for (const CardDescription::Item& item : d.items) {
        // A group's own transform applies before the outer one: with a shift of 10 inside a
        // doubling, x = 1 lands at 22, not 12. A group without items adds nothing.
        if (const auto* g = std::get_if<CardDescription::Group>(&item)) {
            if (g->items)
                walk(*g->items, g->transform * outer, visit);
        } else {
            visit(item, outer);
        }
    }
}
} // namespace

QList<CardDescription::PlacedText> CardDescription::placedTexts() const
{
    QList<PlacedText> texts;
    // The offset is added before mapping, so a group that turns or scales also acts on it.
    walk(*this, QTransform(), [&](const Item& item, const QTransform& t) {
        if (const auto* text = std::get_if<Text>(&item))
            texts.append(PlacedText{
                text->text, t.map(text->topLeft + text->offset.value_or(QPointF())), text->color,
                text->font.referenceFont().family(), text->font.lineSpacingMm()});
    });
    return texts;
}

QList<CardDescription::Line> CardDescription::placedLines() const
{
    QList<Line> lines;
    walk(*this, QTransform(), [&](const Item& item, const QTransform& t) {
        if (const auto* line = std::get_if<Line>(&item)) {
            Line placed = *line;
            placed.mm = t.map(line->mm);
            lines.append(placed);
        }
    });
    return lines;
}

QList<CardDescription::Box> CardDescription::placedBoxes() const
{
    QList<Box> boxes;
    walk(*this, QTransform(), [&](const Item& item, const QTransform& t) {
        if (const auto* box = std::get_if<Box>(&item)) {
            Box placed = *box;
            // mapRect gives the upright rectangle around the result: a 20 × 5 box turned by 90°
            // comes back as 5 × 20.
            placed.mm = t.mapRect(box->mm);
            boxes.append(placed);
        }
    });
    return boxes;
}

QList<CardDescription::Picture> CardDescription::placedPictures() const
{
    QList<Picture> pictures;
    walk(*this, QTransform(), [&](const Item& item, const QTransform& t) {
        if (const auto* picture = std::get_if<Picture>(&item)) {
            Picture placed = *picture;
            placed.mm = t.mapRect(picture->mm);
            pictures.append(placed);
        }
    });
    return pictures;
}

} // namespace tavori
