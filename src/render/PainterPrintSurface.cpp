#include "render/PainterPrintSurface.h"

#include "platform/SystemColors.h"

#include <QPaintDevice>
#include <QPen>
#include <algorithm>

namespace tavori {

namespace {
constexpr double MmPerInch = 25.4;
// A thin line that still shows its pattern on paper; patterns in millimetres.
constexpr double LineWidthMm = 0.1;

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

PainterPrintSurface::PainterPrintSurface(QPaintDevice& device) : m_device(device) {}

PainterPrintSurface::~PainterPrintSurface() = default;

void PainterPrintSurface::compose(PaintStep step)
{
    if (m_ended)
        throw PrintError(QStringLiteral("The page has already been sent to the printer."));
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
    const TextLayout text = layout();
    const QColor colour = SystemColors::onCard(ForeColor());
    const QPointF topLeft(toDeviceX(x), toDeviceY(y));
    const double ppmX = m_device.logicalDpiX() / MmPerInch;
    const double ppmY = m_device.logicalDpiY() / MmPerInch;
    compose([text, colour, topLeft, ppmX, ppmY, line](QPainter& p) {
        p.setPen(colour);
        text.draw(p, topLeft, ppmX, ppmY, line);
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
    compose([picture, target](QPainter& p) {
        // An empty illustration box prints as an empty band, as the preview shows it.
        if (!picture.isNull())
            p.drawImage(target, picture);
    });
}

void PainterPrintSurface::endDocument()
{
    if (m_ended)
        throw PrintError(QStringLiteral("The page has already been sent to the printer."));
    m_ended = true;
    QPainter p;
    if (!p.begin(&m_device))
        throw PrintError(QStringLiteral("The printer could not begin a page."));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Without this Qt's PDF output stores pictures as JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    for (const PaintStep& step : m_page)
        step(p);
    if (!p.end())
        throw PrintError(QStringLiteral("The printer did not take the page."));
}

} // namespace tavori
