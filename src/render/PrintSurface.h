#pragma once

#include "platform/ReadableError.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <optional>

namespace tavori {

// An operation the print surface could not perform: a refused value, a font it
// does not know, no usable printer. The print command turns it into the
// printer error message; the text here says what went wrong.
class PrintError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

// The printer object as the print procedures use it: settings that stay in force
// until set again, and the drawing operations, in the unit of ScaleMode with the
// origin at the top-left of the page's printable area.
//
// This class keeps the settings, refuses bad values and breaks printed text into
// lines; a subclass does the drawing and measuring, on a QPainter for paper and
// PDF, or into a list of operations for tests. Every public call is also passed
// to note(), so that a recording subclass sees the order and values of the calls.
class PrintSurface
{
public:
    enum ScaleModes : qint16
    {
        Pixels = 3,
        Millimetres = 6,
    };

    PrintSurface();
    virtual ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 solid.
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 color);
    qint32 FillColor() const { return m_fillColor; }
    void setFillColor(qint32 color);
    // 0 solid, 1 transparent, 2 to 7 hatched.
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    const QString& FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points);
    // The flags are taken as the label stores them: any value but 0 is on.
    bool FontBold() const { return m_fontBold; }
    void setFontBold(int flag);
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(int flag);
    double CurrentX() const { return m_currentX; }
    void setCurrentX(double x);
    double CurrentY() const { return m_currentY; }
    void setCurrentY(double y);

    // A straight line in ForeColor and DrawStyle.
    void Line(double x1, double y1, double x2, double y2);
    // The box with these opposite corners, outlined and filled solid in ForeColor.
    void LineFilledBox(double x1, double y1, double x2, double y2);
    // Draws the text with the top-left of its first line at (CurrentX, CurrentY);
    // each line break inside it starts a new line at x 0, one line height down.
    // Print then ends the line the same way; PrintOn leaves the position just
    // behind the text.
    void Print(const QString& text);
    void PrintOn(const QString& text);
    // The width of the text's widest line in the current font and unit.
    double TextWidth(const QString& text);
    // The size of one device pixel in twips (1/1440 inch).
    double TwipsPerPixelX();
    double TwipsPerPixelY();
    // The whole picture stretched into the rectangle (current unit).
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);
    // Ends the page and the document and hands it to the printer.
    void EndDoc();

    // Cuts what is drawn from here on to the rectangle (current unit), or with
    // none, no longer: each text of a card stays in its band, as the window's
    // elements keep theirs. Not a call of the printer object, so not noted.
    void setClip(const std::optional<QRectF>& rect);

protected:
    // The drawing side. Positions and sizes are in the current unit (ScaleMode);
    // the text given to drawText and textWidth holds no line break.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void fillBox(double x1, double y1, double x2, double y2) = 0;
    virtual void drawText(const QString& line, double x, double y) = 0;
    virtual double textWidth(const QString& line) = 0;
    virtual double lineHeight() = 0;
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;
    virtual void drawPicture(const QImage& picture, double x, double y, double width,
                             double height) = 0;
    virtual void endDocument() = 0;
    // A surface that cannot cut draws everything whole.
    virtual void clipTo(const std::optional<QRectF>& rect) { (void)rect; }
    // Each public call, once its values have been accepted ("DrawStyle 2",
    // "Line 5 5 125 5", "Print \"abc\""). Does nothing here.
    virtual void note(const QString& call);

private:
    void printText(const QString& text, bool endLine);

    int m_scaleMode = Pixels;
    int m_drawStyle = 0;
    qint32 m_foreColor = 0;
    qint32 m_fillColor = 0;
    int m_fillStyle = 1;
    QString m_fontName;
    double m_fontSize = 9;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    double m_currentX = 0;
    double m_currentY = 0;
};

// The lines of a printed text: broken at CR LF and at a lone LF; a CR that no
// LF follows is dropped. "a\r\nb\r\n" gives "a", "b" and "".
QStringList printedLines(const QString& text);

// A number as the notes of the calls write it ("5", "0.25").
QString noteNumber(double v);
// Throws PrintError naming what when any of the values is not a finite number.
void requireFiniteValues(std::initializer_list<double> values, const char* what);

} // namespace tavori
