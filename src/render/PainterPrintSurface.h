#pragma once

#include "render/CardPrintSurface.h"

#include <QTransform>

class QPaintDevice;

namespace tavori {

// The print surface on paper or in a PDF: describes the page as its base
// does, at the device's resolution, and EndDoc paints the description onto
// any paint device (a QPrinter, a QPdfWriter, a QImage) through CardRenderer.
//
// The page is composed first and painted onto the device only by EndDoc: a
// print that fails part-way sends nothing to the printer (Qt's printers print
// whatever was begun once their painter ends, abort or not).
class PainterPrintSurface : public CardPrintSurface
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

    QPaintDevice& device() const { return m_device; }

    // Moves and stretches the whole page on the device, in device pixels, as it
    // is painted: a printer's calibration. Measuring is not affected.
    void setPageTransform(const QTransform& transform) { m_pageTransform = transform; }
    const QTransform& pageTransform() const { return m_pageTransform; }

protected:
    void endDocument() override;
    bool keepsPage() const override { return m_ending == Ending::Keep; }

private:
    QPaintDevice& m_device;
    Ending m_ending;
    QTransform m_pageTransform;
};

} // namespace tavori
