#pragma once

#include "render/PreviewElement.h"
#include "render/TextLayout.h"

#include <QFont>
#include <optional>

namespace tavori {

// A preview element that shows text: the seal and spine labels, the title
// offset block and the title and index boxes. The card shows its back colour
// and its text in its font and fore colour, wrapping at its width and cut off
// at its edges, as the desktop's own labels and borderless text boxes did
// (describePreview). Lines are laid out by the TextLayout printing uses, on
// the element's millimetres, so each stands where the paper has it.
class PreviewText : public PreviewElement
{
    Q_OBJECT
public:
    QString fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_bold; }
    bool fontItalic() const { return m_italic; }
    // A name the font catalogue does not know, or a size no font can take, is refused.
    bool setFontName(const QString& name);
    bool setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);

    // Colour values as the label holds them (0x00BBGGRR or a system colour),
    // resolved when painted.
    qint32 foreColor() const { return m_fore; }
    qint32 backColor() const { return m_back; }
    void setForeColor(qint32 color);
    void setBackColor(qint32 color);

    Qt::Alignment textAlignment() const { return m_alignment; }
    // The font the text is painted in.
    QFont shownFont() const { return m_font; }
    // The text as the element shows it, its lines joined by "\n".
    const QString& boxText() const { return m_paintText; }
    // The layout of the element's font, made when first asked after a font change.
    const TextLayout& layout() const;
    // The layout of the element's font at another size (a fitted index), kept
    // while the font and that size stay the same.
    const TextLayout& layoutAt(double points) const;

protected:
    PreviewText(QObject* parent, Qt::Alignment alignment);
    void setShownText(const QString& crlfText);
    const QString& shownText() const { return m_crlfText; }

private:
    void rebuildFont();

    QString m_fontName;
    double m_fontSize = 9;
    bool m_bold = false;
    bool m_italic = false;
    qint32 m_fore;
    qint32 m_back = 0x00FFFFFF;
    Qt::Alignment m_alignment;
    QString m_crlfText;
    QString m_paintText; // lines joined by "\n"
    QFont m_font;
    mutable std::optional<TextLayout> m_layout;
    mutable std::optional<TextLayout> m_sizedLayout;
    mutable double m_sizedPoints = 0;
};

} // namespace tavori
