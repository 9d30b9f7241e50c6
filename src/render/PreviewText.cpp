/*
 * Keeps the text, font and colours of a text element and announces changes through changed(). The
 * font setters all end in rebuildFont, which drops the cached layouts only when the resulting font
 * differs; layouts are then made again on demand from the same four font values. A refused name or
 * size leaves the element as it was and sends no signal.
 */
#include "render/PreviewText.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"
#include "platform/TextBoxText.h"

#include <algorithm>
#include <cmath>

namespace tavori {

PreviewText::PreviewText(QObject* parent, Qt::Alignment alignment)
    : PreviewElement(parent), m_fontName(FontCatalog::defaultFontName()),
      m_fore(SystemColors::WindowText), m_alignment(alignment)
{
    // Gives m_font the default name, size and style, so the element can be painted before a setter
    // has run.
    rebuildFont();
}

bool PreviewText::setFontName(const QString& name)
{
    if (!FontCatalog::isAvailable(name))
        return false;
    m_fontName = name;
    rebuildFont();
    return true;
}

bool PreviewText::setFontSize(double points)
{
    if (!FontCatalog::isValidSize(points))
        return false;
    m_fontSize = points;
    rebuildFont();
    return true;
}

void PreviewText::setFontBold(bool on)
{
    m_bold = on;
    rebuildFont();
}

void PreviewText::setFontItalic(bool on)
{
    m_italic = on;
    rebuildFont();
}

void PreviewText::setForeColor(qint32 color)
{
    m_fore = color;
    emit changed();
}

void PreviewText::setBackColor(qint32 color)
{
    m_back = color;
    emit changed();
}

void PreviewText::setShownText(const QString& crlfText)
{
    if (crlfText == m_crlfText)
        return;
    m_crlfText = crlfText;
    m_paintText = TextBoxText::toBox(crlfText);
    emit changed();
}

void PreviewText::rebuildFont()
{
    // Every draw sets the font anew; the same font keeps the lines it has laid out.
    QFont font = FontCatalog::font(m_fontName, m_fontSize, m_bold, m_italic);
    // The fractional point size is compared as well, so 9 and 9.5 count as different fonts.
    if (font != m_font || font.pointSizeF() != m_font.pointSizeF()) {
        m_font = std::move(font);
        m_layout.reset();
        m_sizedLayout.reset();
    }
    emit changed();
}

const TextLayout& PreviewText::layout() const
{
    if (!m_layout)
        m_layout.emplace(m_fontName, m_fontSize, m_bold, m_italic);
    return *m_layout;
}

const TextLayout& PreviewText::layoutAt(double points) const
{
    if (points == m_fontSize)
        return layout();
    // Only one other size is kept: asking for 7, 6 and 7 again builds three layouts. A reference
    // got for one size must not be used after another size is asked for.
    if (!m_sizedLayout || m_sizedPoints != points) {
        m_sizedLayout.emplace(m_fontName, points, m_bold, m_italic);
        m_sizedPoints = points;
    }
    return *m_sizedLayout;
}

} // namespace tavori
