/*
 * Paints a sample label in one font and two colours. Each font setter stores its part and then has
 * applyFont rebuild the whole font from all four parts; each colour setter stores the raw value
 * and has showCardColours rebuild the palette. The getters therefore return what was set, not the
 * colours resolved from it. paintEvent adds the border last, over the text.
 */
#include "dialogs/TextStyleSample.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"

#include <QPainter>

namespace tavori {

namespace {
const qint32 WindowFrame = qint32(0x80000006u);

// The sample shows its text as the card will carry it, so its colours resolve
// as the card's do, whatever the desktop theme; its frame is the dialog's own.
void showCardColours(QWidget* sample, qint32 fore, qint32 back)
{
    QPalette p = sample->palette();
    p.setColor(QPalette::WindowText, SystemColors::onCard(fore));
    p.setColor(QPalette::Text, SystemColors::onCard(fore));
    p.setColor(QPalette::Window, SystemColors::onCard(back));
    p.setColor(QPalette::Base, SystemColors::onCard(back));
    sample->setPalette(p);
    // A QLabel does not fill its own background by default, so without this the back colour would
    // not show.
    sample->setAutoFillBackground(true);
}
} // namespace

TextStyleSample::TextStyleSample(QWidget* parent)
    : QLabel(QStringLiteral("Sample サンプル"), parent), m_fontName(FontCatalog::defaultFontName()),
      m_fontSize(9), m_foreColor(SystemColors::WindowText),
      m_backColor(SystemColors::WindowBackground)
{
    setObjectName(QStringLiteral("lblSample"));
    setFrameStyle(QFrame::NoFrame);
    // Keeps the text one pixel clear of the edge, where paintEvent draws the border in place of a
    // QFrame one.
    setContentsMargins(1, 1, 1, 1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    showCardColours(this, m_foreColor, m_backColor);
    applyFont();
}

bool TextStyleSample::setFontName(const QString& name)
{
    if (!FontCatalog::isAvailable(name))
        return false;
    adoptFontName(name);
    return true;
}

bool TextStyleSample::setFontSize(float points)
{
    if (!FontCatalog::isValidSize(points))
        return false;
    m_fontSize = points;
    applyFont();
    return true;
}

void TextStyleSample::adoptFontName(const QString& name)
{
    m_fontName = name;
    applyFont();
}

void TextStyleSample::setFontBold(bool on)
{
    m_bold = on;
    applyFont();
}

void TextStyleSample::setFontItalic(bool on)
{
    m_italic = on;
    applyFont();
}

void TextStyleSample::setForeColor(qint32 color)
{
    m_foreColor = color;
    showCardColours(this, m_foreColor, m_backColor);
}

void TextStyleSample::setBackColor(qint32 color)
{
    m_backColor = color;
    showCardColours(this, m_foreColor, m_backColor);
}

void TextStyleSample::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    p.setPen(SystemColors::resolve(WindowFrame));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height.
    // For a label of 100 by 40 the rectangle is 99 by 39, which puts the right line at x = 99 and
    // the bottom one at y = 39, still inside the label.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TextStyleSample::applyFont()
{
    setFont(FontCatalog::font(m_fontName, m_fontSize, m_bold, m_italic));
}

} // namespace tavori
