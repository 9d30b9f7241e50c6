#include "render/DiscLabel.h"

#include "document/LabelDocument.h"
#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"
#include "render/CardStyle.h"

#include <QtMath>
#include <cmath>
#include <optional>

namespace tavori {

namespace {
// The spine title on the rim keeps this far inside the disc's edge, and the
// text inside it this far from the spine title.
constexpr double ArcInset = 1.5;
constexpr double ArcGap = 1;
// The spine title takes no more of the rim than this (degrees).
constexpr double ArcMostDegrees = 150;

// Where a line of width w stands in the room of its row.
double alignedX(const DiscGeometry::Span& span, double w, qint16 align)
{
    switch (align) {
    case 1:
        return span.left + (span.width() - w) / 2;
    case 2:
        return span.right - w;
    default:
        return span.left;
    }
}

bool alignmentShown(qint16 align)
{
    return align >= 0 && align <= 2;
}

// The first count lines set one under the other from top, in the circle of
// the given radius; nothing when one of them finds no room. Left-aligned
// lines share the left edge of the narrowest of their rows, right-aligned ones
// its right edge, so that the block stands square inside the disc.
std::optional<QList<CardPlan::Text>> block(const DiscGeometry& disc, double radius, double top,
                                           const QStringList& lines, qsizetype count,
                                           const CardStyle& s, qint16 align)
{
    QList<DiscGeometry::Span> rows;
    QList<double> widths;
    double left = -INFINITY;
    double right = INFINITY;
    for (qsizetype i = 0; i < count; ++i) {
        DiscGeometry::Span span;
        const double y = top + i * s.spacing;
        if (!disc.spanWithin(radius, y, y + s.spacing, span))
            return std::nullopt;
        rows.append(span);
        widths.append(lines[i].isEmpty() ? 0 : s.width(lines[i]));
        if (!lines[i].isEmpty()) {
            left = std::max(left, span.left);
            right = std::min(right, span.right);
        }
    }
    QList<CardPlan::Text> texts;
    for (qsizetype i = 0; i < count; ++i) {
        if (lines[i].isEmpty())
            continue;
        DiscGeometry::Span span = rows[i];
        if (align == 0)
            span.left = left;
        else if (align == 2)
            span.right = right;
        if (widths[i] > span.width())
            return std::nullopt;
        texts.append(
            s.at(lines[i], alignedX(span, widths[i], align), top + i * s.spacing, widths[i]));
    }
    return texts;
}

// Lines set one under the other from top down, as many of the first ones as
// find room in the circle of the given radius; the rest are dropped. Returns
// the y below the last line set.
double setDownwards(CardPlan& plan, const DiscGeometry& disc, double radius, double top,
                    const QStringList& lines, const CardStyle& s, qint16 align, qsizetype& dropped)
{
    // As far as each line finds room in its own row, then fewer until the
    // block as a whole does.
    qsizetype n = 0;
    for (; n < lines.size(); ++n) {
        DiscGeometry::Span span;
        const double y = top + n * s.spacing;
        if (!disc.spanWithin(radius, y, y + s.spacing, span) || s.width(lines[n]) > span.width())
            break;
    }
    for (; n > 0; --n) {
        if (const auto texts = block(disc, radius, top, lines, n, s, align)) {
            plan.texts += *texts;
            break;
        }
    }
    dropped += lines.size() - n;
    return top + n * s.spacing;
}

// The title in the part of the disc above the hole, between zoneTop and
// zoneBottom: centred there when it fits, else set down against the hole,
// else with lines taken from its end until it fits.
void setAbove(CardPlan& plan, const DiscGeometry& disc, double radius, double zoneTop,
              double zoneBottom, const QStringList& lines, const CardStyle& s, qint16 align,
              qsizetype& dropped)
{
    const double room = zoneBottom - zoneTop;
    qsizetype n = std::min<qsizetype>(lines.size(), room > 0 ? qsizetype(room / s.spacing) : 0);
    for (; n > 0; --n) {
        const double height = n * s.spacing;
        const double centred = zoneTop + (room - height) / 2;
        const double low = zoneBottom - height;
        for (double top : {centred, low}) {
            if (const auto texts = block(disc, radius, top, lines, n, s, align)) {
                plan.texts += *texts;
                dropped += lines.size() - n;
                return;
            }
        }
    }
    dropped += lines.size();
}

// The spine title along the rim, each character turned to stand on the
// circle: at the top reading clockwise, at the bottom upright and reading
// from left to right. Characters beyond what the arc may take are left off.
void setOnArc(CardPlan& plan, const DiscGeometry& disc, const QString& text, const CardStyle& s,
              bool bottom)
{
    const double outer = disc.outerRadius() - ArcInset;
    const double middle = outer - s.spacing / 2;
    if (middle <= 0)
        return;
    struct Glyph
    {
        QString text;
        double width;
    };
    QList<Glyph> glyphs;
    double total = 0; // radians
    const double most = qDegreesToRadians(ArcMostDegrees);
    for (qsizetype i = 0; i < text.size() && i < CardText::LongestLine;) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n;
        const double w = s.width(ch);
        if (total + w / middle > most)
            break;
        glyphs.append({ch, w});
        total += w / middle;
    }
    const QPointF c = disc.centre();
    double along = -total / 2;
    for (const Glyph& g : glyphs) {
        const double angle = qRadiansToDegrees(along + g.width / middle / 2);
        along += g.width / middle;
        if (g.text.trimmed().isEmpty())
            continue;
        CardPlan::Text t;
        t.text = g.text;
        t.font = s.font;
        t.widthMm = g.width;
        t.heightMm = s.spacing;
        QTransform place;
        place.translate(c.x(), c.y());
        if (bottom) {
            place.rotate(-angle);
            place.translate(-g.width / 2, outer - s.spacing);
        } else {
            place.rotate(angle);
            place.translate(-g.width / 2, -outer);
        }
        t.place = place;
        plan.texts.append(t);
    }
}

void coverPicture(CardPlan& plan, const QRectF& rect, const QPainterPath& clip)
{
    plan.picture = CardPlan::Picture{rect, clip};
}
} // namespace

CardPlan planDiscLabel(const LabelDocument& doc, const DiscGeometry& disc)
{
    CardPlan plan;
    plan.size = disc.bounds().size();
    plan.clip = disc.ring();

    const QPointF c = disc.centre();
    const double holeTop = c.y() - disc.innerRadius() - DiscGeometry::HoleMargin;
    const double holeBottom = c.y() + disc.innerRadius() + DiscGeometry::HoleMargin;

    // The picture first: the text stands over it.
    QPainterPath band;
    switch (doc.intLayout) {
    case 2:
        band.addRect(QRectF(0, holeTop, disc.outer, holeBottom - holeTop));
        coverPicture(plan, band.boundingRect(), plan.clip.intersected(band));
        break;
    case 3:
        band.addRect(QRectF(0, 0, disc.outer, holeTop));
        coverPicture(plan, band.boundingRect(), plan.clip.intersected(band));
        break;
    default:
        coverPicture(plan, disc.bounds(), plan.clip);
        break;
    }

    const CardStyle standard(CardFont::standard(doc));
    const CardStyle title(CardFont::title(doc));
    const CardStyle index(CardFont::index(doc));
    const bool topArc = doc.intSealCount >= 1 && standard.usable() && !doc.strRear.isEmpty();
    const bool bottomArc = doc.intSealCount >= 2 && topArc;
    if (topArc)
        setOnArc(plan, disc, doc.strRear, standard, false);
    if (bottomArc)
        setOnArc(plan, disc, doc.strRear, standard, true);
    const double arcRoom = standard.spacing + ArcInset + ArcGap;
    const double plain = disc.outerRadius() - DiscGeometry::RimMargin;
    const double upper = topArc ? std::min(plain, disc.outerRadius() - arcRoom) : plain;
    const double lower = bottomArc ? std::min(plain, disc.outerRadius() - arcRoom) : plain;

    const QStringList titleLines =
        alignmentShown(doc.intTitleAlign) ? CardText::lines(doc.strTitle) : QStringList();
    const QStringList indexLines =
        alignmentShown(doc.intIndexAlign) ? CardText::lines(doc.strIndex) : QStringList();

    const auto titleBack = [&](qsizetype firstText) {
        const qint32 back = doc.lngTitleBackColor;
        if (back == SystemColors::WindowBackground || back == 0xFFFFFF ||
            firstText == plan.texts.size())
            return;
        QRectF area;
        for (qsizetype i = firstText; i < plan.texts.size(); ++i)
            area |= CardText::box(plan.texts[i]).boundingRect();
        QPainterPath path;
        path.addRect(QRectF(0, area.top() - 0.5, disc.outer, area.height() + 1));
        // Drawn under the title, over the picture.
        plan.fills.append({plan.clip.intersected(path), back});
    };

    qsizetype droppedTitle = 0;
    qsizetype droppedIndex = 0;
    if (doc.intLayout == 3) {
        double top = holeBottom;
        const qsizetype first = plan.texts.size();
        if (title.usable())
            top = setDownwards(plan, disc, lower, top, titleLines, title, doc.intTitleAlign,
                               droppedTitle);
        else
            droppedTitle = titleLines.size();
        titleBack(first);
        if (index.usable())
            setDownwards(plan, disc, lower, top, indexLines, index, doc.intIndexAlign,
                         droppedIndex);
        else
            droppedIndex = indexLines.size();
    } else {
        const qsizetype first = plan.texts.size();
        if (title.usable())
            setAbove(plan, disc, upper, c.y() - upper, holeTop, titleLines, title,
                     doc.intTitleAlign, droppedTitle);
        else
            droppedTitle = titleLines.size();
        titleBack(first);
        if (index.usable())
            setDownwards(plan, disc, lower, holeBottom, indexLines, index, doc.intIndexAlign,
                         droppedIndex);
        else
            droppedIndex = indexLines.size();
    }
    plan.droppedTitleLines = droppedTitle;
    plan.droppedIndexLines = droppedIndex;
    return plan;
}

} // namespace tavori
