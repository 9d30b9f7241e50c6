#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

namespace tavori {

class TextLayout;

// How much of a text falls outside the band it is drawn in: lines whose
// glyphs do not stand wholly in it, and characters past its sides. Empty
// lines show nothing and are never counted.
struct TextLoss
{
    qsizetype lines = 0;
    qsizetype chars = 0;

    bool any() const { return lines > 0 || chars > 0; }
    TextLoss& operator+=(const TextLoss& other)
    {
        lines += other.lines;
        chars += other.chars;
        return *this;
    }
    bool operator==(const TextLoss&) const = default;
};

// How a text is laid into its band: the window's boxes wrap a line at their
// width and align it exactly; paper prints each line whole, offset from the
// band's left edge by whole millimetres.
enum class TextPlacement
{
    Wrapped,
    Printed,
};

// The loss of a text (lines joined by CR LF) whose first line's top is at
// top, drawn in layout and clipped to band (millimetres); align 0 left,
// 1 centred, 2 right.
TextLoss lostText(const QString& crlfText, const TextLayout& layout, const QRectF& band, double top,
                  qint16 align, TextPlacement placement);

// What the window's mark and the print command tell the user: "12 行が入りきりません".
QString lossMessage(const TextLoss& loss);

} // namespace tavori
