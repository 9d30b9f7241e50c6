#include "render/PainterPrintSurface.h"

#include "platform/SystemColors.h"
#include "render/LongText.h"
#include "render/PictureFile.h"

#include <QPaintDevice>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tavori {

namespace {
constexpr double MmPerInch = 25.4;
// A thin line that still shows its pattern on paper; patterns in millimetres.
constexpr double LineWidthMm = 0.1;
constexpr double PointsPerInch = 72;
constexpr double HairlinePt = 0.25;

QList<qreal> dashPattern(int drawStyle)
{
    QList<qreal> mm;
    switch (drawStyle) {
    case 1:
        mm = {1.6, 0.8};
        break;
    case 2:
        mm = {0.3, 0.5};
        break;
    case 3:
        mm = {1.6, 0.5, 0.3, 0.5};
        break;
    case 4:
        mm = {1.6, 0.5, 0.3, 0.5, 0.3, 0.5};
        break;
    default:
        break;
    }
    // QPen takes its pattern in units of the pen's width.
    for (qreal& v : mm)
        v /= LineWidthMm;
    return mm;
}
} // namespace

PainterPrintSurface::PainterPrintSurface(QPaintDevice& device, Ending ending)
    : m_device(device), m_ending(ending)
{
}

PainterPrintSurface::~PainterPrintSurface() = default;

void PainterPrintSurface::compose(PaintStep step)
{
    if (m_ended)
        throw PrintError(QStringLiteral("このページはもうプリンターに送られています。"));
    m_page.push_back(std::move(step));
}

const TextLayout& PainterPrintSurface::layout()
{
    const LayoutKey key{FontName(), FontSize(), FontBold(), FontItalic()};
    if (!m_layout || m_layoutKey != key) {
        m_layout.emplace(key.name, key.size, key.bold, key.italic);
        m_layoutKey = key;
    }
    return *m_layout;
}

double PainterPrintSurface::unitsPerPixelX() const
{
    return ScaleMode() == Millimetres ? MmPerInch / m_device.logicalDpiX() : 1.0;
}

double PainterPrintSurface::unitsPerPixelY() const
{
    return ScaleMode() == Millimetres ? MmPerInch / m_device.logicalDpiY() : 1.0;
}

double PainterPrintSurface::toDeviceX(double v) const
{
    return v / unitsPerPixelX();
}

double PainterPrintSurface::toDeviceY(double v) const
{
    return v / unitsPerPixelY();
}

void PainterPrintSurface::drawLine(double x1, double y1, double x2, double y2)
{
    if (DrawStyle() == 5) {
        compose([](QPainter&) {});
        return;
    }
    QPen pen(SystemColors::onCard(ForeColor()));
    pen.setWidthF(std::max(1.0, LineWidthMm * m_device.logicalDpiX() / MmPerInch));
    pen.setCapStyle(Qt::FlatCap);
    const QList<qreal> pattern = dashPattern(DrawStyle());
    if (!pattern.isEmpty())
        pen.setDashPattern(pattern);
    const QLineF line(toDeviceX(x1), toDeviceY(y1), toDeviceX(x2), toDeviceY(y2));
    compose([pen, line](QPainter& p) {
        p.setPen(pen);
        p.drawLine(line);
    });
}

void PainterPrintSurface::fillBox(double x1, double y1, double x2, double y2)
{
    const QRectF box =
        QRectF(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)))
            .normalized();
    const QColor colour = SystemColors::onCard(ForeColor());
    compose([box, colour](QPainter& p) { p.fillRect(box, colour); });
}

void PainterPrintSurface::drawText(const QString& line, double x, double y)
{
    // Of a line of megabytes only the part that can reach onto the page is drawn.
    QString shown = line;
    if (line.size() > LongText::ChunkChars) {
        LongText text(line, [this](QStringView chunk) { return textWidth(chunk.toString()); });
        const LongText::Part part = text.reaching(x, toUnitX(LongText::PageReachMm));
        shown = part.text.toString();
        x = part.x;
    }
    const TextLayout text = layout();
    const QColor colour = SystemColors::onCard(ForeColor());
    const QPointF topLeft(toDeviceX(x), toDeviceY(y));
    const double ppmX = m_device.logicalDpiX() / MmPerInch;
    const double ppmY = m_device.logicalDpiY() / MmPerInch;
    compose([text, colour, topLeft, ppmX, ppmY, shown](QPainter& p) {
        p.setPen(colour);
        text.draw(p, topLeft, ppmX, ppmY, shown);
    });
}

double PainterPrintSurface::textWidth(const QString& line)
{
    return toUnitX(layout().widthMm(line));
}

double PainterPrintSurface::lineHeight()
{
    return toUnitY(layout().lineSpacingMm());
}

double PainterPrintSurface::toUnitX(double mm) const
{
    return ScaleMode() == Millimetres ? mm : mm * m_device.logicalDpiX() / MmPerInch;
}

double PainterPrintSurface::toUnitY(double mm) const
{
    return ScaleMode() == Millimetres ? mm : mm * m_device.logicalDpiY() / MmPerInch;
}

double PainterPrintSurface::twipsPerPixelX()
{
    return 1440.0 / m_device.logicalDpiX();
}

double PainterPrintSurface::twipsPerPixelY()
{
    return 1440.0 / m_device.logicalDpiY();
}

void PainterPrintSurface::drawPicture(const QImage& picture, double x, double y, double width,
                                      double height)
{
    const QRectF target(toDeviceX(x), toDeviceY(y), toDeviceX(width), toDeviceY(height));
    // No more pixels than the band takes on this device; fewer are stretched.
    const QSize needed(
        picturePixels(target.width() / m_device.logicalDpiX(), m_device.logicalDpiX()),
        picturePixels(target.height() / m_device.logicalDpiY(), m_device.logicalDpiY()));
    const QSize placed = picture.size().boundedTo(needed);
    const QImage shrunk =
        placed == picture.size() || placed.isEmpty()
            ? picture
            : picture.scaled(placed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    compose([picture = shrunk, target](QPainter& p) {
        // An empty illustration box prints as an empty band, as the preview shows it.
        if (!picture.isNull())
            p.drawImage(target, picture);
    });
}

void PainterPrintSurface::placeCard(PainterPrintSurface& card, double x, double y)
{
    requireFiniteValues({x, y}, "placeCard");
    if (&card.m_device != &m_device || card.m_ending != Ending::Keep || !card.m_ended)
        throw PrintError(QStringLiteral("同じ出力先で描き終えたカードしか置けません。"));
    const QPointF origin(toDeviceX(x), toDeviceY(y));
    auto steps = std::make_shared<std::vector<PaintStep>>(std::move(card.m_page));
    card.m_page.clear();
    note(QStringLiteral("placeCard %1 %2").arg(noteNumber(x), noteNumber(y)));
    compose([steps, origin](QPainter& p) {
        p.save();
        p.translate(origin);
        for (const PaintStep& step : *steps)
            step(p);
        p.restore();
    });
}

void PainterPrintSurface::Mark(double x1, double y1, double x2, double y2, MarkStyle style)
{
    requireFiniteValues({x1, y1, x2, y2}, "Mark");
    note(QStringLiteral("Mark %1 %2 %3 %4")
             .arg(noteNumber(x1), noteNumber(y1), noteNumber(x2), noteNumber(y2)));
    QPen pen(Qt::black);
    pen.setWidthF(HairlinePt * m_device.logicalDpiX() / PointsPerInch);
    pen.setCapStyle(Qt::FlatCap);
    if (style == MarkStyle::Dashed) {
        // 1 mm dashes with 0.5 mm gaps, in units of the pen's width.
        const qreal mm = PointsPerInch / MmPerInch / HairlinePt;
        pen.setDashPattern({1.0 * mm, 0.5 * mm});
    }
    const QLineF line(toDeviceX(x1), toDeviceY(y1), toDeviceX(x2), toDeviceY(y2));
    compose([pen, line](QPainter& p) {
        p.setPen(pen);
        p.drawLine(line);
    });
}

void PainterPrintSurface::endDocument()
{
    if (m_ended)
        throw PrintError(QStringLiteral("このページはもうプリンターに送られています。"));
    m_ended = true;
    if (m_ending == Ending::Keep)
        return;
    QPainter p;
    if (!p.begin(&m_device))
        throw PrintError(QStringLiteral("プリンターがページを始められませんでした。"));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Without this Qt's PDF output stores pictures as JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.setTransform(m_pageTransform);
    for (const PaintStep& step : m_page)
        step(p);
    if (!p.end())
        throw PrintError(QStringLiteral("プリンターがページを受け取りませんでした。"));
}

} // namespace tavori
