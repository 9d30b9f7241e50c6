/*
 * Paints a card plan straight onto a QPainter, in the card's own millimetres, with the transform
 * doing all the scaling. Picture, fills and text go down in that order, so text lies over fills
 * and fills over the picture. The plan's clip holds for all three, and the outer save and restore
 * give the painter back as it came.
 */
#include "render/CardPlanPainter.h"

#include "platform/SystemColors.h"
#include "render/TextLayout.h"

#include <QHash>
#include <QPainter>

namespace tavori {

// The larger of the two ratios is taken so that no side of the target stays bare. A 400×300
// picture on a 100×100 target gives max(0.25, 0.333), so the part is 300×300 starting at (50, 0).
// An empty size returns early, before anything is divided by it.
QRectF coveringPart(const QSizeF& picture, const QSizeF& target)
{
    if (picture.isEmpty() || target.isEmpty())
        return {};
    const double scale =
        std::max(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF part(target.width() / scale, target.height() / scale);
    return {(picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2,
            part.width(), part.height()};
}

void paintCardPlan(QPainter& painter, const CardPlan& plan, const QImage& picture,
                   const QTransform& placement)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QTransform base = painter.worldTransform();
    // Qt applies the left factor first: card to placement, then whatever the painter already had.
    painter.setWorldTransform(placement * base);
    painter.setClipPath(plan.clip, Qt::IntersectClip);

    if (plan.picture && !picture.isNull()) {
        painter.save();
        // Cut inside its own save, or the fills and text would be cut to the picture's shape too.
        painter.setClipPath(plan.picture->clip, Qt::IntersectClip);
        painter.drawImage(plan.picture->rect, picture,
                          coveringPart(picture.size(), plan.picture->rect.size()));
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    for (const CardPlan::Fill& fill : plan.fills)
        painter.fillPath(fill.area, SystemColors::onCard(fill.color));

    // One layout per font set, shared by all its lines.
    QHash<QString, TextLayout> layouts;
    for (const CardPlan::Text& text : plan.texts) {
        const CardFont& f = text.font;
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(f.name)
                                .arg(f.points)
                                .arg(int(f.bold))
                                .arg(int(f.italic));
        auto it = layouts.find(key);
        if (it == layouts.end())
            it = layouts.insert(key, TextLayout(f.name, f.points, f.bold, f.italic));
        painter.save();
        // Set from base afresh, not added to the current transform, which already contains
        // placement.
        painter.setWorldTransform(text.place * placement * base);
        painter.setPen(SystemColors::onCard(f.color));
        it->draw(painter, QPointF(0, 0), 1, 1, text.text);
        painter.restore();
    }
    painter.restore();
}

} // namespace tavori
