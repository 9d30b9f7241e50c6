#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <iterator>

namespace tavori {

namespace {
struct SchemeColour
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr auto Now = QPalette::Current;
// The colours of the desktop scheme by index, each the nearest palette role.
constexpr SchemeColour kScheme[] = {
    {Now, QPalette::Button},                         // 0 scroll bars
    {Now, QPalette::Dark},                           // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active title bar
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive title bar
    {Now, QPalette::Button},                         // 4 menu bar
    {Now, QPalette::Base},                           // 5 window background
    {Now, QPalette::Shadow},                         // 6 window frame
    {Now, QPalette::ButtonText},                     // 7 menu text
    {Now, QPalette::Text},                           // 8 window text
    {Now, QPalette::HighlightedText},                // 9 active title text
    {Now, QPalette::Window},                         // 10 active border
    {Now, QPalette::Window},                         // 11 inactive border
    {Now, QPalette::Dark},                           // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {Now, QPalette::HighlightedText},                // 14 highlighted text
    {Now, QPalette::Button},                         // 15 button face
    {Now, QPalette::Mid},                            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {Now, QPalette::ButtonText},                     // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive title text
    {Now, QPalette::Light},                          // 20 button highlight
    {Now, QPalette::Shadow},                         // 21 3D dark shadow
    {Now, QPalette::Light},                          // 22 3D light
    {Now, QPalette::ToolTipText},                    // 23 tooltip text
    {Now, QPalette::ToolTipBase},                    // 24 tooltip background
};

// The classic light scheme by the same index: window text black on a white
// window, grey buttons, a navy title bar.
constexpr QRgb kClassicScheme[] = {
    0xC0C0C0, // 0 scroll bars
    0x008080, // 1 desktop
    0x000080, // 2 active title bar
    0x808080, // 3 inactive title bar
    0xC0C0C0, // 4 menu bar
    0xFFFFFF, // 5 window background
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 active title text
    0xC0C0C0, // 10 active border
    0xC0C0C0, // 11 inactive border
    0x808080, // 12 application workspace
    0x000080, // 13 highlight
    0xFFFFFF, // 14 highlighted text
    0xC0C0C0, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC0C0C0, // 19 inactive title text
    0xFFFFFF, // 20 button highlight
    0x000000, // 21 3D dark shadow
    0xC0C0C0, // 22 3D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
};
static_assert(std::size(kClassicScheme) == std::size(kScheme));

QColor ordinary(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
} // namespace

QColor SystemColors::resolve(qint32 value)
{
    return resolve(value, QGuiApplication::palette());
}

QColor SystemColors::resolve(qint32 value, const QPalette& palette)
{
    const quint32 v = quint32(value);
    if (!isSystemColor(value))
        return ordinary(v);

    const quint32 index = v & 0xFFu;
    const SchemeColour scheme = index < std::size(kScheme)
                                    ? kScheme[index]
                                    : SchemeColour{QPalette::Current, QPalette::Text};
    return palette.color(scheme.group, scheme.role);
}

QColor SystemColors::onCard(qint32 value)
{
    const quint32 v = quint32(value);
    if (!isSystemColor(value))
        return ordinary(v);
    // A number the scheme does not have is taken as the window text, as resolve() does.
    const quint32 index = v & 0xFFu;
    return QColor::fromRgb(index < std::size(kClassicScheme) ? kClassicScheme[index]
                                                             : kClassicScheme[8]);
}

QPalette SystemColors::classicPalette()
{
    const auto c = [](QRgb rgb) { return QColor::fromRgb(rgb); };
    QPalette p(c(0x000000), c(0xC0C0C0), c(0xFFFFFF), c(0x808080), c(0xA0A0A0), c(0x000000),
               c(0xFFFFFF), c(0xFFFFFF), c(0xC0C0C0));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Midlight, c(0xDFDFDF));
        p.setColor(g, QPalette::ButtonText, c(0x000000));
        p.setColor(g, QPalette::Highlight, c(0x000080));
        p.setColor(g, QPalette::HighlightedText, c(0xFFFFFF));
        p.setColor(g, QPalette::AlternateBase, c(0xF0F0F0));
        p.setColor(g, QPalette::ToolTipBase, c(0xFFFFE1));
        p.setColor(g, QPalette::ToolTipText, c(0x000000));
        p.setColor(g, QPalette::PlaceholderText, c(0x808080));
        p.setColor(g, QPalette::Link, c(0x0000FF));
        p.setColor(g, QPalette::LinkVisited, c(0x800080));
    }
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, c(0x808080));
    return p;
}

qint32 SystemColors::toValue(const QColor& color)
{
    const QColor c = color.toRgb();
    return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

} // namespace tavori
