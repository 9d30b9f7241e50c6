/*
 * Paints the composed page onto the device in one go when the document ends, and throws PrintError
 * if the painter cannot begin or end. With Ending::Keep the device is left untouched.
 */
#include "render/PainterPrintSurface.h"

#include "render/CardRenderer.h"

#include <QPaintDevice>
#include <QPainter>

namespace tavori {

PainterPrintSurface::PainterPrintSurface(QPaintDevice& device, Ending ending)
    : CardPrintSurface(device.logicalDpiX(), device.logicalDpiY()), m_device(device),
      m_ending(ending)
{
}

PainterPrintSurface::~PainterPrintSurface() = default;

void PainterPrintSurface::endDocument()
{
    CardPrintSurface::endDocument();
    if (m_ending == Ending::Keep)
        return;
    QPainter p;
    if (!p.begin(&m_device))
        throw PrintError(QStringLiteral("プリンターがページを始められませんでした。"));
    p.setTransform(m_pageTransform);
    CardRenderer::paint(p, description(), dpiX(), dpiY());
    // Ended by hand because the destructor would drop the result.
    if (!p.end())
        throw PrintError(QStringLiteral("プリンターがページを受け取りませんでした。"));
}

} // namespace tavori
