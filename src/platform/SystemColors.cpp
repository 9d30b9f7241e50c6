#include "platform/SystemColors.h"

#include <QGuiApplication>

namespace tavori {

QColor SystemColors::resolve(qint32 value)
{
    return resolve(value, QGuiApplication::palette());
}

QColor SystemColors::resolve(qint32 value, const QPalette& palette)
{
    const quint32 v = quint32(value);
    if (!isSystemColor(value))
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));

    // The indices of the desktop colour scheme, mapped to the nearest palette role.
    switch (v & 0xFFu) {
    case 0: // scroll bars
        return palette.color(QPalette::Button);
    case 1:  // desktop
    case 12: // application workspace
        return palette.color(QPalette::Dark);
    case 2:  // active title bar
    case 13: // highlight
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 3: // inactive title bar
        return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 4:  // menu bar
    case 15: // button face
        return palette.color(QPalette::Button);
    case 5: // window background
        return palette.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return palette.color(QPalette::Shadow);
    case 7:  // menu text
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 9:  // active title text
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
        return palette.color(QPalette::Window);
    case 16: // button shadow
        return palette.color(QPalette::Mid);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 19: // inactive title text
        return palette.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: // button highlight
    case 22: // 3D light
        return palette.color(QPalette::Light);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Text);
    }
}

qint32 SystemColors::toValue(const QColor& color)
{
    const QColor c = color.toRgb();
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

} // namespace tavori
