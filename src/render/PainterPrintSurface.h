#pragma once

#include "render/PrintSurface.h"
#include "render/TextLayout.h"

#include <QFont>
#include <QPainter>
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
