#pragma once

#include "render/CardKind.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace tavori {

// One kind of label sheet a person buys: its paper and where the labels stand
// on it, in millimetres from the paper's top-left corner.
struct SheetProduct
{
    enum class Shape
    {
        Disc,      // a round label with a hole
        Rectangle, // a card-sized label
    };
    enum class Source
    {
        BuiltIn,   // the program's own entries
        Catalogue, // the label templates installed on the system
        User,      // the user's own, kept in the program's settings
    };

    // A grid of labels: nx across, ny down, the first one's top-left at
    // (x0, y0), the next ones dx and dy further on.
    struct Grid
    {
        int nx = 1;
        int ny = 1;
        double x0 = 0;
        double y0 = 0;
        double dx = 0;
        double dy = 0;
        bool operator==(const Grid&) const = default;
    };

    QString brand;
    QString part;
    QString description;
    Source source = Source::BuiltIn;
    QSizeF paper; // mm, as the sheet goes into the printer
    Shape shape = Shape::Disc;
    // A disc: its outer and inner diameter; a rectangle: its size.
    double outerDiameter = 0;
    double innerDiameter = 0;
    QSizeF size;
    // Discs cut square at the sides (business-card discs): the width and height
    // left of the circle, centred on it; empty for a whole disc.
    QSizeF discCut;
    QList<Grid> grids;

    // "BRAND PART", the name a product is asked for by.
    QString name() const;
    // The box one label takes on the paper.
    QSizeF labelSize() const;
    // The top-left of every label on the sheet, in reading order (rows from the
    // top, each from the left); these are the positions 1, 2, … of a print.
    QList<QPointF> positions() const;
    QRectF labelRect(qsizetype index) const;
    // The card kind the product's labels take: a disc label for a disc, and
    // for a rectangle the card whose size it matches (either way round);
    // empty for a rectangle that fits no card.
    std::optional<CardKind> cardKind() const;
    // Whether a card of that kind stands on the label turned a quarter, because
    // the label stands the other way round.
    bool turnsCard(CardKind kind) const;
};

} // namespace tavori
