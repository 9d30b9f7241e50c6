#include "render/SheetProduct.h"

#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// A label matches a card when each side is at most this much smaller than the
// card (a card trimmed a little still sits in the case) or larger (the label's
// own bleed).
constexpr double FitsBelow = 3;
constexpr double FitsAbove = 6;
// Positions closer than this in y count as one row.
constexpr double SameRow = 0.5;

bool sideFits(double label, double card)
{
    return label >= card - FitsBelow && label <= card + FitsAbove;
}

bool fits(QSizeF label, QSizeF card)
{
    return sideFits(label.width(), card.width()) && sideFits(label.height(), card.height());
}
} // namespace

QString SheetProduct::name() const
{
    return brand + QLatin1Char(' ') + part;
}

QSizeF SheetProduct::labelSize() const
{
    if (shape == Shape::Rectangle)
        return size;
    if (!discCut.isEmpty())
        return discCut;
    return {outerDiameter, outerDiameter};
}

QList<QPointF> SheetProduct::positions() const
{
    QList<QPointF> all;
    for (const Grid& g : grids)
        for (int iy = 0; iy < g.ny; ++iy)
            for (int ix = 0; ix < g.nx; ++ix)
                all.append({g.x0 + ix * g.dx, g.y0 + iy * g.dy});
    std::stable_sort(all.begin(), all.end(), [](const QPointF& a, const QPointF& b) {
        if (std::abs(a.y() - b.y()) > SameRow)
            return a.y() < b.y();
        return a.x() < b.x();
    });
    return all;
}

QRectF SheetProduct::labelRect(qsizetype index) const
{
    const QList<QPointF> all = positions();
    if (index < 0 || index >= all.size())
        return {};
    return {all[index], labelSize()};
}

std::optional<CardKind> SheetProduct::cardKind() const
{
    if (shape == Shape::Disc)
        return CardKind::Disc;
    for (CardKind k : {CardKind::Front, CardKind::Rear, CardKind::Dvd}) {
        const QSizeF card = CardKinds::cutSize(k);
        if (fits(size, card) || fits(size, card.transposed()))
            return k;
    }
    return std::nullopt;
}

bool SheetProduct::turnsCard(CardKind kind) const
{
    if (shape == Shape::Disc || kind == CardKind::Disc)
        return false;
    const QSizeF card = CardKinds::cutSize(kind);
    return !fits(size, card) && fits(size, card.transposed());
}

} // namespace tavori
