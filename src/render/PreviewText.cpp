#include "render/PreviewText.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"
#include "platform/TextBoxText.h"

#include <QPainter>

namespace tavori {

PreviewText::PreviewText(QWidget* parent, Qt::Alignment alignment)
    : PreviewElement(parent), m_fontName(FontCatalog::defaultFontName()),
      m_fore(SystemColors::WindowText), m_alignment(alignment)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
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
    update();
}

void PreviewText::setBackColor(qint32 color)
{
    m_back = color;
    update();
}

void PreviewText::setShownText(const QString& crlfText)
{
    if (crlfText == m_crlfText)
        return;
    m_crlfText = crlfText;
    m_paintText = TextBoxText::toBox(crlfText);
    update();
}

void PreviewText::rebuildFont()
{
    m_font = FontCatalog::font(m_fontName, m_fontSize, m_bold, m_italic);
    update();
}

void PreviewText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SystemColors::onCard(m_back));
    if (m_paintText.isEmpty())
        return;
    p.setFont(m_font);
    p.setPen(SystemColors::onCard(m_fore));
    p.drawText(rect(), int(m_alignment | Qt::AlignTop | Qt::TextWordWrap), m_paintText);
}

} // namespace tavori
