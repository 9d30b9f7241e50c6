#pragma once

#include <QColor>
#include <QPalette>

namespace tavori {

// Colour values as the label holds them: 0x00BBGGRR, or 0x800000nn for colour
// nn of the desktop scheme. The program's own windows resolve them from the
// application palette; what lands on a card resolves them against the classic
// light scheme the label files were made with, so a dark desktop never turns
// the card's black text white.
class SystemColors
{
public:
    static constexpr qint32 WindowBackground = qint32(0x80000005u);
    static constexpr qint32 WindowText = qint32(0x80000008u);

    static bool isSystemColor(qint32 value) { return (quint32(value) & 0x80000000u) != 0; }
    static QColor resolve(qint32 value);
    static QColor resolve(qint32 value, const QPalette& palette);
    // The colour on the card, in the preview and on paper alike.
    static QColor onCard(qint32 value);
    // The colour in the classic light scheme (what the card takes).
    static QColor classic(qint32 value) { return onCard(value); }
    // The classic light scheme as a palette: black text on white boxes, grey
    // buttons, a navy selection. The forms whose background is a fixed colour
    // take it, so that their text stays legible on a dark desktop.
    static QPalette classicPalette();
    // The 0x00BBGGRR value of an opaque colour.
    static qint32 toValue(const QColor& color);
};

} // namespace tavori
