#include "render/PreviewText.h"

#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"
#include "platform/TextBoxText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// More characters than the widest box can show of one line in its few rows,
// whatever the font: a line of megabytes is not laid out further.
constexpr qsizetype ShownCharsPerLine = 16384;
} // namespace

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
    // Every draw sets the font anew; the same font keeps the lines it has laid out.
    QFont font = FontCatalog::font(m_fontName, m_fontSize, m_bold, m_italic);
    if (font != m_font || font.pointSizeF() != m_font.pointSizeF()) {
        m_font = std::move(font);
        m_layout.reset();
    }
    update();
}

const TextLayout& PreviewText::layout()
{
    if (!m_layout)
        m_layout.emplace(m_fontName, m_fontSize, m_bold, m_italic);
    return *m_layout;
}

void PreviewText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), SystemColors::onCard(m_back));
    if (m_paintText.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(SystemColors::onCard(m_fore));

    const TextLayout& text = layout();
    const double ppm = pixelsPerMm();
    // The element's pixels are rounded from its millimetres; the text keeps
    // to the millimetres.
    const QPointF origin(leftMm() * ppm - x(), topMm() * ppm - y());
    // A font that claims no line height still moves each line down a little.
    const double spacing = std::max(text.lineSpacingMm(), 0.01);
    const double boxWidth = widthMm();
    const double shownHeight = height() - origin.y();
    double top = 0;
    for (const QStringView paragraph : QStringView(m_paintText).tokenize(u'\n')) {
        if (top * ppm >= shownHeight)
            break;
        const qsizetype room = qsizetype(std::ceil((shownHeight / ppm - top) / spacing));
        // However long a line, the box shows no more of it than this.
        const QString par = paragraph.left(ShownCharsPerLine).toString();
        for (const TextLayout::Line& line : text.wrap(par, boxWidth, room)) {
            double left = 0;
            if (m_alignment & Qt::AlignHCenter)
                left = (boxWidth - line.widthMm) / 2;
            else if (m_alignment & Qt::AlignRight)
                left = boxWidth - line.widthMm;
            text.draw(p, origin + QPointF(left * ppm, top * ppm), ppm, ppm,
                      par.mid(line.start, line.length));
            top += spacing;
        }
    }
}

} // namespace tavori
