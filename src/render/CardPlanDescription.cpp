/*
 * Turns a card plan into a description for paper, for a sheet of cards or for the window.
 * describeCardPlan does the base work: it renders the picture and the fills into images already
 * cut to shape, since a description's boxes are plain rectangles, and keeps texts as texts. The
 * sheet and window versions call it once, place the result through groups, and add their marks or
 * outline after it. The caller settles the resolution of those images with pixelsPerMm.
 */
#include "render/CardPlanDescription.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"
#include "render/PictureFile.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tavori {

namespace {
using D = CardDescription;

// No picture of a card is made larger than this each way.
constexpr int MostPixels = 4000;
// A cut circle is drawn as this many straight pieces.
constexpr int CircleSteps = 360;

QRectF coveringPart(const QSizeF& picture, const QSizeF& target)
{
    // The larger ratio makes the picture fill both sides: 400 × 200 over 100 × 100 gives 0.5, so
    // the middle 200 × 200, starting at x = 100, is used. Neither side of the picture may be zero.
    const double scale =
        std::max(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF part(target.width() / scale, target.height() / scale);
    return {(picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2,
            part.width(), part.height()};
}

// An image of the rectangle at pixelsPerMm, transparent but where paint puts
// something inside the clip; paint works in the card's millimetres.
template <typename Paint>
QImage cutImage(const QRectF& rect, const QPainterPath& clip, double pixelsPerMm, Paint paint)
{
    // A long side lowers the resolution of both axes alike: 200 mm allows at most 20 pixels per
    // mm, whatever was asked for.
    const double k = std::min({pixelsPerMm, MostPixels / std::max(rect.width(), 1e-9),
                               MostPixels / std::max(rect.height(), 1e-9)});
    const QSize size(std::max(1, qCeil(rect.width() * k)), std::max(1, qCeil(rect.height() * k)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and what lies outside the clip is never painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The size was rounded up to whole pixels, so the scale is worked out anew from it and the
    // rectangle fills the image to its edges: 10.05 mm at 10 per mm makes 101 pixels. The
    // rectangle must not be empty.
    p.scale(size.width() / rect.width(), size.height() / rect.height());
    p.translate(-rect.topLeft());
    // Set after the scale and the shift, because the painter reads the path in the coordinates
    // then in force, here the card's millimetres.
    p.setClipPath(clip);
    paint(p);
    p.end();
    return image;
}

void addText(D& d, const CardPlan::Text& t)
{
    const CardFont& f = t.font;
    D::Text text{TextLayout(f.name, f.points, f.bold, f.italic), QPointF(), t.text, f.color, {}};
    // A plain shift fits into the text's own corner. A turned or scaled line needs a group around
    // it, since a text item carries no transform.
    if (t.place.type() <= QTransform::TxTranslate) {
        text.topLeft = QPointF(t.place.dx(), t.place.dy());
        d.add(std::move(text));
        return;
    }
    auto turned = std::make_shared<D>();
    turned->add(std::move(text));
    d.add(D::Group{turned, std::nullopt, false, t.place});
}

void addCircle(D& d, const QRectF& r)
{
    const QPointF c = r.center();
    QPointF last(c.x() + r.width() / 2, c.y());
    // Each piece spans one degree, starting and ending at the rightmost point. On a circle 120 mm
    // wide a piece is about 1.05 mm long and strays from the true curve by some 0.002 mm.
    for (int i = 1; i <= CircleSteps; ++i) {
        const double a = 2 * M_PI * i / CircleSteps;
        const QPointF next(c.x() + r.width() / 2 * std::cos(a),
                           c.y() + r.height() / 2 * std::sin(a));
        d.add(D::Line{QLineF(last, next), 0, D::Pattern::Solid, D::Stroke::Mark});
        last = next;
    }
}
} // namespace

double printedPicturePixelsPerMm()
{
    // An inch is 25.4 mm, so 254 pixels per inch would come to 10 per mm.
    return FinestPicturePpi / 25.4;
}

CardDescription describeCardPlan(const CardPlan& plan, const QImage& picture, double pixelsPerMm)
{
    D d;
    d.medium = D::Medium::Paper;
    // The picture is added first, then the fills, then the texts, so that items painted in
    // sequence leave the words on top.
    if (plan.picture && !picture.isNull()) {
        const CardPlan::Picture& area = *plan.picture;
        const QPainterPath clip = plan.clip.intersected(area.clip);
        const QRectF bounds = clip.boundingRect().intersected(area.rect);
        if (!bounds.isEmpty()) {
            const QRectF part = coveringPart(picture.size(), area.rect.size());
            // The whole picture is drawn over area.rect although the image covers only bounds;
            // shrinking the target to bounds instead would squeeze the picture when the clip is
            // smaller than its rectangle.
            const QImage cut = cutImage(bounds, clip, pixelsPerMm, [&](QPainter& p) {
                p.drawImage(area.rect, picture, part);
            });
            d.add(D::Picture{cut, bounds, false});
        }
    }
    for (const CardPlan::Fill& fill : plan.fills) {
        const QPainterPath clip = plan.clip.intersected(fill.area);
        const QRectF bounds = clip.boundingRect();
        if (bounds.isEmpty())
            continue;
        // The colour is resolved here because it becomes pixels; texts and lines keep the label's
        // value until they are painted.
        const QColor color = SystemColors::onCard(fill.color);
        const QImage cut =
            cutImage(bounds, clip, pixelsPerMm, [&](QPainter& p) { p.fillRect(bounds, color); });
        d.add(D::Picture{cut, bounds, false});
    }
    for (const CardPlan::Text& t : plan.texts)
        addText(d, t);
    return d;
}

CardDescription describeCardSheet(const CardSheet& sheet, const CardPlan& plan,
                                  const QImage& picture, double pixelsPerMm)
{
    D d;
    d.medium = D::Medium::Paper;
    // Described once and shared by the groups, so a sheet of ten cards holds one set of images,
    // not ten.
    const auto card = std::make_shared<D>(describeCardPlan(plan, picture, pixelsPerMm));
    for (const QTransform& place : sheet.cards)
        d.add(D::Group{card, std::nullopt, false, place});
    for (const QRectF& circle : sheet.cutCircles)
        addCircle(d, circle);
    // Marks are already in the sheet's millimetres, so they stand outside the card groups. Colour
    // 0 is black.
    for (const CardGeometry::Segment& s : sheet.cropMarks)
        d.add(D::Line{QLineF(s.x1, s.y1, s.x2, s.y2), 0, D::Pattern::Solid, D::Stroke::Mark});
    for (const CardGeometry::Segment& s : sheet.foldMarks)
        d.add(D::Line{QLineF(s.x1, s.y1, s.x2, s.y2), 0, D::Pattern::Dashed, D::Stroke::Mark});
    return d;
}

CardDescription describeShownCard(const CardPlan& plan, const QImage& picture,
                                  const QString& dropped, double pixelsPerMm)
{
    D d;
    d.medium = D::Medium::Window;
    const auto card = std::make_shared<D>(describeCardPlan(plan, picture, pixelsPerMm));
    const QTransform inset = QTransform::fromTranslate(ShownCardInset, ShownCardInset);
    d.add(D::Group{card, std::nullopt, false, inset});
    // The outline as the card is cut: its circles, or its edges and folds.
    constexpr qint32 Grey = 0x00A0A0A0;
    // The outline gets the same inset as the card, or the two would drift apart. Each subpath
    // becomes a polygon of its own, so a ring's two circles are not joined; n points give n - 1
    // lines.
    const QList<QPolygonF> parts = inset.map(plan.clip).toSubpathPolygons();
    for (const QPolygonF& part : parts)
        for (qsizetype i = 1; i < part.size(); ++i)
            d.add(D::Line{QLineF(part[i - 1], part[i]), Grey, D::Pattern::Solid, D::Stroke::Pixel});
    for (const QLineF& fold : plan.folds)
        d.add(D::Line{inset.map(fold), Grey, D::Pattern::Dashed, D::Stroke::Pixel});
    if (!dropped.isEmpty()) {
        // The low byte is red in 0x00BBGGRR. The message starts 2 mm below the card's lower edge,
        // in line with its left side.
        constexpr qint32 Red = 0x000000FF;
        d.add(D::Text{TextLayout(FontCatalog::defaultFontName(), 9, false, false),
                      QPointF(ShownCardInset, ShownCardInset + plan.size.height() + 2),
                      dropped,
                      Red,
                      {}});
    }
    return d;
}

} // namespace tavori
