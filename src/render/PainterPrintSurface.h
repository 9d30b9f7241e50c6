#pragma once

#include "render/PrintSurface.h"

#include <QFont>
#include <QPainter>
#include <QTransform>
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
    // What EndDoc does with the composed page: paint it onto the device, or
    // keep it for a sheet surface to place (placeCard) beside other cards.
    enum class Ending
    {
        Paint,
        Keep,
    };

    explicit PainterPrintSurface(QPaintDevice& device, Ending ending = Ending::Paint);
    ~PainterPrintSurface() override;

    bool ended() const { return m_ended; }
    QPaintDevice& device() const { return m_device; }

    // Moves and stretches the whole page on the device, in device pixels, as it
    // is painted: a printer's calibration. Measuring is not affected.
    void setPageTransform(const QTransform& transform) { m_pageTransform = transform; }
    const QTransform& pageTransform() const { return m_pageTransform; }

    // The page another surface on the same device composed and kept, placed
    // with its origin at (x, y) in the current unit. The card is used up.
    void placeCard(PainterPrintSurface& card, double x, double y);

    // A trim or fold mark: a black hairline of 0.25 pt, solid or dashed, drawn
    // the same whatever DrawStyle and ForeColor hold.
    enum class MarkStyle
    {
        Solid,
        Dashed,
    };
    void Mark(double x1, double y1, double x2, double y2, MarkStyle style);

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
    Ending m_ending;
    QTransform m_pageTransform;
    std::vector<PaintStep> m_page;
    bool m_ended = false;
};

} // namespace tavori
