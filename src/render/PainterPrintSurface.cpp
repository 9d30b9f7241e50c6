#include "render/PainterPrintSurface.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"

#include <QFontMetricsF>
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

PainterPrintSurface::PainterPrintSurface(QPaintDevice& device, std::function<void()> abort)
    : m_device(device), m_abort(std::move(abort))
{
}

PainterPrintSurface::~PainterPrintSurface()
{
    if (m_painter.isActive() && !m_ended) {
        if (m_abort)
            m_abort();
        m_painter.end();
    }
}

QPainter& PainterPrintSurface::painter()
{
    if (m_ended)
        throw PrintError(QStringLiteral("The page has already been sent to the printer."));
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_device))
            throw PrintError(QStringLiteral("The printer could not begin a page."));
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Without this Qt's PDF output stores pictures as JPEG.
        m_painter.setRenderHint(QPainter::LosslessImageRendering, true);
    }
    return m_painter;
}

QFont PainterPrintSurface::currentFont() const
{
    return FontCatalog::font(FontName(), FontSize(), FontBold(), FontItalic());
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
    QPainter& p = painter();
    if (DrawStyle() == 5)
        return;
    QPen pen(SystemColors::resolve(ForeColor()));
    pen.setWidthF(std::max(1.0, LineWidthMm * m_device.logicalDpiX() / MmPerInch));
    pen.setCapStyle(Qt::FlatCap);
    const QList<qreal> pattern = dashPattern(DrawStyle());
    if (!pattern.isEmpty())
        pen.setDashPattern(pattern);
    p.setPen(pen);
    p.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void PainterPrintSurface::fillBox(double x1, double y1, double x2, double y2)
{
    QPainter& p = painter();
    const QRectF box =
        QRectF(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)))
            .normalized();
    p.fillRect(box, SystemColors::resolve(ForeColor()));
}

void PainterPrintSurface::drawText(const QString& line, double x, double y)
{
    QPainter& p = painter();
    const QFont font = currentFont();
    const QFontMetricsF fm(font, &m_device);
    p.setFont(font);
    p.setPen(SystemColors::resolve(ForeColor()));
    p.drawText(QPointF(toDeviceX(x), toDeviceY(y) + fm.ascent()), line);
}

double PainterPrintSurface::textWidth(const QString& line)
{
    const QFontMetricsF fm(currentFont(), &m_device);
    return fm.horizontalAdvance(line) * unitsPerPixelX();
}

double PainterPrintSurface::lineHeight()
{
    const QFontMetricsF fm(currentFont(), &m_device);
    return fm.lineSpacing() * unitsPerPixelY();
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
    QPainter& p = painter();
    // An empty illustration box prints as an empty band, as the preview shows it.
    if (picture.isNull())
        return;
    const QRectF target(toDeviceX(x), toDeviceY(y), toDeviceX(width), toDeviceY(height));
    p.drawImage(target, picture);
}

void PainterPrintSurface::endDocument()
{
    QPainter& p = painter();
    if (!p.end())
        throw PrintError(QStringLiteral("The printer did not take the page."));
    m_ended = true;
}

} // namespace tavori
