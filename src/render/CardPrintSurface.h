#pragma once

#include "render/CardDescription.h"
#include "render/PrintSurface.h"
#include "render/TextLayout.h"

#include <optional>

namespace tavori {

// The print surface that describes its page: every line, box, text and picture
// the print procedures draw becomes an item of a CardDescription, in
// millimetres from the page's origin, for CardRenderer to paint. It measures
// as a device of dpiX × dpiY pixels to the inch would (ScaleMode 3, the
// illustration cut to the device), and needs no device, printer or widget.
class CardPrintSurface : public PrintSurface
{
public:
    CardPrintSurface(double dpiX, double dpiY);
    ~CardPrintSurface() override;

    double dpiX() const { return m_dpiX; }
    double dpiY() const { return m_dpiY; }
    bool ended() const { return m_ended; }
    // The page as drawn so far; complete once EndDoc has run.
    const CardDescription& description() const { return m_page; }
    // The page, leaving this surface with an empty one.
    CardDescription takeDescription();

    // The page another surface described and ended, placed with its origin at
    // (x, y) in the current unit. The card is used up.
    void placeCard(CardPrintSurface& card, double x, double y);
    // The page another surface described and ended, moved by a transform in
    // millimetres (a position on a sheet, a turn). The card is used up.
    void placeCard(CardPrintSurface& card, const QTransform& mm);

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
    void clipTo(const std::optional<QRectF>& rect) override;
    // Whether an ended page stays here for another surface to place; a surface
    // that hands its page to a device says no.
    virtual bool keepsPage() const { return true; }

private:
    void compose(CardDescription::Item item);
    // The layout of the current font settings, made again when one changes.
    const TextLayout& layout();
    // The current unit in millimetres, and back.
    double toMmX(double v) const;
    double toMmY(double v) const;
    double toUnitX(double mm) const;
    double toUnitY(double mm) const;

    double m_dpiX;
    double m_dpiY;
    CardDescription m_page;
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
    // While a clip is set, what is drawn goes into the group it cuts.
    std::shared_ptr<CardDescription> m_clipped;
};

} // namespace tavori
