#pragma once

#include <QLabel>

namespace tavori {

// The sample label of the text style dialogs. It shows a fixed text and keeps
// six properties: font name, size, bold, italic, text colour and background
// colour. The dialogs keep the chosen colours here and nowhere else.
class TextStyleSample : public QLabel
{
    Q_OBJECT
public:
    explicit TextStyleSample(QWidget* parent = nullptr);

    // These fail, leaving the property as it was, when the name names no
    // installed font or the size is one a font cannot take.
    bool setFontName(const QString& name);
    bool setFontSize(float points);
    // The load fall-back applies its font without asking whether it is installed.
    void adoptFontName(const QString& name);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setForeColor(qint32 color);
    void setBackColor(qint32 color);

    QString fontName() const { return m_fontName; }
    float fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_bold; }
    bool fontItalic() const { return m_italic; }
    qint32 foreColor() const { return m_foreColor; }
    qint32 backColor() const { return m_backColor; }

protected:
    // The single-line border is the desktop's window frame colour, whatever
    // the text colour.
    void paintEvent(QPaintEvent* event) override;

private:
    void applyFont();

    QString m_fontName;
    float m_fontSize;
    bool m_bold = false;
    bool m_italic = false;
    qint32 m_foreColor;
    qint32 m_backColor;
};

} // namespace tavori
