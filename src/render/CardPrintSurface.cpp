/*
 * Turns drawing calls into items of a page description. Coordinates arrive in the current unit,
 * are converted to millimetres at once and go through compose, which puts them on the page or in
 * the open clip's group. Measurements go the other way, from the layout's millimetres to the
 * current unit. Once endDocument has run nothing more can be drawn, and another surface of the
 * same resolution may place the page as a group.
 */
#include "render/CardPrintSurface.h"

#include "render/LongText.h"
#include "render/PictureFile.h"

#include <memory>

namespace tavori {

namespace {
constexpr double MmPerInch = 25.4;
} // namespace

CardPrintSurface::CardPrintSurface(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

CardPrintSurface::~CardPrintSurface() = default;

// The clip is let go first, since its group belongs to the page being handed over. m_ended is left
// alone, so an ended surface still refuses drawing after its page is taken.
CardDescription CardPrintSurface::takeDescription()
{
    m_clipped.reset();
    CardDescription page = std::move(m_page);
    m_page = CardDescription();
    return page;
}

// The one way in for drawn items, so the check for an ended page and the choice between page and
// clip group are made here for all of them.
void CardPrintSurface::compose(CardDescription::Item item)
{
    if (m_ended)
        throw PrintError(QStringLiteral("このページはもうプリンターに送られています。"));
    if (m_clipped)
        m_clipped->add(std::move(item));
    else
        m_page.add(std::move(item));
}

// A new clip replaces the last one and doesn't nest in it, as its group is added to the page
// itself. Without a rectangle, drawing goes back to the page.
void CardPrintSurface::clipTo(const std::optional<QRectF>& rect)
{
    m_clipped.reset();
    if (!rect)
        return;
    m_clipped = std::make_shared<CardDescription>();
    m_clipped->medium = m_page.medium;
    const QRectF mm(QPointF(toMmX(rect->left()), toMmY(rect->top())),
                    QPointF(toMmX(rect->right()), toMmY(rect->bottom())));
    // The group is added while still empty and shares m_clipped, so items composed later show up
    // in it, at this place in the page's painting order.
    m_page.add(CardDescription::Group{m_clipped, mm.normalized(), false, QTransform()});
}

// Measuring and drawing both use this layout, so text is drawn with the font it was measured in.
// The reference holds only until a font setting changes and the layout is made again.
const TextLayout& CardPrintSurface::layout()
{
    const LayoutKey key{FontName(), FontSize(), FontBold(), FontItalic()};
    if (!m_layout || m_layoutKey != key) {
        m_layout.emplace(key.name, key.size, key.bold, key.italic);
        m_layoutKey = key;
    }
    return *m_layout;
}

// Any unit other than millimetres is taken as device pixels: at 600 dpi, 300 becomes 12.7 mm.
// There is no offset, so widths and heights convert as positions do.
double CardPrintSurface::toMmX(double v) const
{
    return ScaleMode() == Millimetres ? v : v * (MmPerInch / m_dpiX);
}

double CardPrintSurface::toMmY(double v) const
{
    return ScaleMode() == Millimetres ? v : v * (MmPerInch / m_dpiY);
}

double CardPrintSurface::toUnitX(double mm) const
{
    return ScaleMode() == Millimetres ? mm : mm * m_dpiX / MmPerInch;
}

double CardPrintSurface::toUnitY(double mm) const
{
    return ScaleMode() == Millimetres ? mm : mm * m_dpiY / MmPerInch;
}

void CardPrintSurface::drawLine(double x1, double y1, double x2, double y2)
{
    compose(CardDescription::Line{QLineF(toMmX(x1), toMmY(y1), toMmX(x2), toMmY(y2)), ForeColor(),
                                  patternOfDrawStyle(DrawStyle()), CardDescription::Stroke::Paper});
}

void CardPrintSurface::fillBox(double x1, double y1, double x2, double y2)
{
    // Normalized because the corners may be given in either order.
    const QRectF box =
        QRectF(QPointF(toMmX(x1), toMmY(y1)), QPointF(toMmX(x2), toMmY(y2))).normalized();
    compose(CardDescription::Box{box, ForeColor(), false});
}

void CardPrintSurface::drawText(const QString& line, double x, double y)
{
    // Of a line of megabytes only the part that can reach onto the page is drawn.
    QString shown = line;
    // The chunks are measured with textWidth, in the current unit, so x and the page's reach must
    // be in that unit as well. The part kept starts further along the line, hence the new x.
    if (line.size() > LongText::ChunkChars) {
        LongText text(line, [this](QStringView chunk) { return textWidth(chunk.toString()); });
        const LongText::Part part = text.reaching(x, toUnitX(LongText::PageReachMm));
        shown = part.text.toString();
        x = part.x;
    }
    compose(CardDescription::Text{layout(), QPointF(toMmX(x), toMmY(y)), shown, ForeColor()});
}

double CardPrintSurface::textWidth(const QString& line)
{
    return toUnitX(layout().widthMm(line));
}

double CardPrintSurface::lineHeight()
{
    return toUnitY(layout().lineSpacingMm());
}

// 1440 twips to the inch, so 2.4 to a pixel at 600 dpi.
double CardPrintSurface::twipsPerPixelX()
{
    return 1440.0 / m_dpiX;
}

double CardPrintSurface::twipsPerPixelY()
{
    return 1440.0 / m_dpiY;
}

void CardPrintSurface::drawPicture(const QImage& picture, double x, double y, double width,
                                   double height)
{
    const QRectF target(toMmX(x), toMmY(y), toMmX(width), toMmY(height));
    // No more pixels than the band takes on this device; fewer are stretched.
    const QSize needed(picturePixels(target.width() / MmPerInch, m_dpiX),
                       picturePixels(target.height() / MmPerInch, m_dpiY));
    // Each side is limited by itself, so the picture is never enlarged here: 1000×200 pixels with
    // 600×400 needed becomes 600×200. The proportions may change, but the target rectangle sets
    // the shape on the page.
    const QSize placed = picture.size().boundedTo(needed);
    const QImage shrunk =
        placed == picture.size() || placed.isEmpty()
            ? picture
            : picture.scaled(placed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    compose(CardDescription::Picture{shrunk, target, false});
}

void CardPrintSurface::placeCard(CardPrintSurface& card, double x, double y)
{
    requireFiniteValues({x, y}, "placeCard");
    // Checked here as well as in the other overload, so that a refused card is turned away before
    // the note is made.
    if (!card.m_ended || !card.keepsPage() || card.m_dpiX != m_dpiX || card.m_dpiY != m_dpiY)
        throw PrintError(QStringLiteral("同じ出力先で描き終えたカードしか置けません。"));
    note(QStringLiteral("placeCard %1 %2").arg(noteNumber(x), noteNumber(y)));
    placeCard(card, QTransform::fromTranslate(toMmX(x), toMmY(y)));
}

// Both resolutions must match, since the card's pictures were already reduced for its own dpi.
void CardPrintSurface::placeCard(CardPrintSurface& card, const QTransform& mm)
{
    if (!card.m_ended || !card.keepsPage() || card.m_dpiX != m_dpiX || card.m_dpiY != m_dpiY)
        throw PrintError(QStringLiteral("同じ出力先で描き終えたカードしか置けません。"));
    // The card's page is moved out, not copied, and the group then owns it, so the card's surface
    // need not outlive this one.
    auto items = std::make_shared<const CardDescription>(card.takeDescription());
    compose(CardDescription::Group{std::move(items), std::nullopt, false, mm});
}

void CardPrintSurface::Mark(double x1, double y1, double x2, double y2, MarkStyle style)
{
    requireFiniteValues({x1, y1, x2, y2}, "Mark");
    note(QStringLiteral("Mark %1 %2 %3 %4")
             .arg(noteNumber(x1), noteNumber(y1), noteNumber(x2), noteNumber(y2)));
    // Marks go through compose like other items, so an open clip cuts them too.
    compose(CardDescription::Line{QLineF(toMmX(x1), toMmY(y1), toMmX(x2), toMmY(y2)), 0,
                                  style == MarkStyle::Dashed ? CardDescription::Pattern::Dashed
                                                             : CardDescription::Pattern::Solid,
                                  CardDescription::Stroke::Mark});
}

// Only closes the page: the items stay in m_page until takeDescription moves them out. A second
// call throws.
void CardPrintSurface::endDocument()
{
    if (m_ended)
        throw PrintError(QStringLiteral("このページはもうプリンターに送られています。"));
    m_ended = true;
}

} // namespace tavori
