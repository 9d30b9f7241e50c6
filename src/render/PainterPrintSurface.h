#pragma once

#include "render/PrintSurface.h"
#include "render/TextLayout.h"

#include <QFont>
#include <QPainter>
#include <QTransform>
#include <functional>
#include <optional>
#include <vector>

class QPaintDevice;

namespace tavori {

// The print surface on paper or in a PDF: draws with a QPainter on any paint
// device (a QPrinter, a QPdfWriter). Millimetres are turned into device pixels
// here, so the painter works in the device's own pixels; text is measured and
// drawn through the same TextLayout the preview uses.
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
    // The layout of the current font settings, made again when one changes.
    const TextLayout& layout();
    double toDeviceX(double v) const;
    double toDeviceY(double v) const;
    // Millimetres in the unit of ScaleMode.
    double toUnitX(double mm) const;
    double toUnitY(double mm) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    QPaintDevice& m_device;
    Ending m_ending;
    QTransform m_pageTransform;
    std::vector<PaintStep> m_page;
    struct LayoutKey
    {
        QString name;
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool operator==(const LayoutKey&) const = default;
    };
    std::optional<LayoutKey> m_layoutKey;
    std::optional<TextLayout> m_layout;
    bool m_ended = false;
};

} // namespace tavori
