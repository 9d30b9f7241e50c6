#pragma once

#include "render/PrintSurface.h"

#include <QFont>
#include <QPainter>
#include <functional>
#include <vector>

class QPaintDevice;

namespace tavori {

// The print surface on paper or in a PDF: draws with a QPainter on any paint
// device (a QPrinter, a QPdfWriter). Millimetres are turned into device pixels
// here, so the painter works in the device's own pixels and fonts keep their
// true point size; text is measured on the device itself.
//
// The page is composed first and painted onto the device only by EndDoc: a
// print that fails part-way sends nothing to the printer (Qt's printers print
// whatever was begun once their painter ends, abort or not).
class PainterPrintSurface : public PrintSurface
{
public:
    explicit PainterPrintSurface(QPaintDevice& device);
    ~PainterPrintSurface() override;

    bool ended() const { return m_ended; }

protected:
    void drawLine(double x1, double y1, double x2, double y2) override;
    void fillBox(double x1, double y1, double x2, double y2) override;
    void drawText(const QString& line, double x, double y) override;
    double textWidth(const QString& line) override;
    double lineHeight() override;
    double twipsPerPixelX() override;
    double twipsPerPixelY() override;
    void drawPicture(const QImage& picture, double x, double y, double width,
                     double height) override;
    void endDocument() override;

private:
    using PaintStep = std::function<void(QPainter&)>;
    void compose(PaintStep step);
    QFont currentFont() const;
    double toDeviceX(double v) const;
    double toDeviceY(double v) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    QPaintDevice& m_device;
    std::vector<PaintStep> m_page;
    bool m_ended = false;
};

} // namespace tavori
