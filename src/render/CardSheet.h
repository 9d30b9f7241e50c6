#pragma once

#include "render/CardGeometry.h"
#include "render/CardKind.h"
#include "render/DiscGeometry.h"
#include "render/SheetProduct.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

namespace tavori {

// Where the cards of one print stand on its paper: a transform from each
// card's millimetres to the paper's (from its top-left corner), and the marks
// to cut and fold by.
struct CardSheet
{
    QSizeF paper; // mm, as the sheet goes into the printer
    QList<QTransform> cards;
    std::vector<CardGeometry::Segment> cropMarks;
    std::vector<CardGeometry::Segment> foldMarks;
    // Circles to cut a lone disc label along (the rectangles round them).
    QList<QRectF> cutCircles;

    bool landscape() const { return paper.width() > paper.height(); }

    // The disc a print makes: the product's, else the default one.
    static DiscGeometry discOf(const std::optional<SheetProduct>& product);

    // The cards of that kind on the product at the positions given (numbered
    // from 1 in the product's reading order; none given is every position),
    // each centred on its label and turned a quarter when the label stands the
    // other way. Without a product: a disc label alone in the middle of an A4
    // page with a cut circle at each diameter, a DVD insert alone on A4
    // landscape with crop and fold marks. Throws PrintError when the product
    // takes no card of the kind or a position is not on it.
    static CardSheet lay(CardKind kind, const std::optional<SheetProduct>& product,
                         const QList<int>& positions);

    // The positions a command line or a box names: "2", "1,3", "1-3", with
    // blanks and full-width digits as people type them. Empty on a wrong text,
    // with the reason in error.
    static std::optional<QList<int>> readPositions(const QString& text, QString* error);
};

} // namespace tavori
