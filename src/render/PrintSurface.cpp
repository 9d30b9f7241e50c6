/*
 * Keeps the print settings and turns public print calls into the drawing calls a subclass
 * implements. A setter or drawing call with a restricted value checks it first, then stores or
 * notes it, and only then draws, so a refused value changes nothing and leaves no note. Text goes
 * through printedLines and printText, which move CurrentX and CurrentY along as they draw. Those
 * two and the font settings are the state that successive Print calls share.
 */
#include "render/PrintSurface.h"

#include "platform/FontCatalog.h"

#include <QStringList>
#include <cmath>

namespace tavori {

QString noteNumber(double v)
{
    // Ten significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
    return QString::number(v, 'g', 10);
}

void requireFiniteValues(std::initializer_list<double> values, const char* what)
{
    for (double v : values) {
        // Refuses NaN as well as both infinities.
        if (!std::isfinite(v))
            throw PrintError(
                QStringLiteral("%1 に数値でない値が渡されました。").arg(QLatin1String(what)));
    }
}

namespace {
QString num(double v)
{
    return noteNumber(v);
}

QString colour(qint32 v)
{
    // The cast writes a negative colour as its 32-bit pattern: -1 gives 0xFFFFFFFF, and 255 gives
    // 0x000000FF. toUpper applies to the digits alone, so the "0x" stays small.
    return QStringLiteral("0x") + QString::number(quint32(v), 16).rightJustified(8, u'0').toUpper();
}

// Line breaks shown as "\r\n" so that a note stays on one line.
QString quoted(const QString& text)
{
    // Works on a copy, since replace changes the string in place and the caller's text must still
    // be printed with its real breaks.
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void requireFinite(std::initializer_list<double> values, const char* what)
{
    requireFiniteValues(values, what);
}
} // namespace

QStringList printedLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
        } else if (c != QLatin1Char('\r')) {
            // Dropping the CR joins what stands around it: "a\rb" gives the single line "ab".
            line.append(c);
        }
    }
    // Added even when empty, so the result has at least one line. That is why printing an empty
    // text still moves down one line.
    lines.append(line);
    return lines;
}

// The default font is stored directly, so it is neither checked nor noted as a setFontName call
// would be.
PrintSurface::PrintSurface() : m_fontName(FontCatalog::defaultFontName()) {}

PrintSurface::~PrintSurface() = default;

void PrintSurface::note(const QString&) {}

void PrintSurface::setScaleMode(int mode)
{
    if (mode != Pixels && mode != Millimetres)
        throw PrintError(QStringLiteral("ScaleMode %1 は使えません。ミリメートル (6) か"
                                        "デバイスのピクセル (3) で測ります。")
                             .arg(mode));
    // Only the unit changes: CurrentX and CurrentY keep their numbers, so a position set in
    // millimetres must be set again after a switch to pixels.
    m_scaleMode = mode;
    note(QStringLiteral("ScaleMode %1").arg(mode));
}

void PrintSurface::setDrawStyle(int style)
{
    if (style < 0 || style > 6)
        throw PrintError(
            QStringLiteral("DrawStyle %1 は使えません。線の種類は 0 から 6 です。").arg(style));
    m_drawStyle = style;
    note(QStringLiteral("DrawStyle %1").arg(style));
}

void PrintSurface::setForeColor(qint32 color)
{
    m_foreColor = color;
    note(QStringLiteral("ForeColor ") + colour(color));
}

void PrintSurface::setFillColor(qint32 color)
{
    m_fillColor = color;
    note(QStringLiteral("FillColor ") + colour(color));
}

void PrintSurface::setFillStyle(int style)
{
    if (style < 0 || style > 7)
        throw PrintError(
            QStringLiteral("FillStyle %1 は使えません。塗りの種類は 0 から 7 です。").arg(style));
    m_fillStyle = style;
    note(QStringLiteral("FillStyle %1").arg(style));
}

void PrintSurface::setFontName(const QString& name)
{
    // Checked here so that a missing font stops the print instead of being replaced by another
    // one.
    if (!FontCatalog::isAvailable(name))
        throw PrintError(QStringLiteral("フォント「%1」はインストールされていません。").arg(name));
    m_fontName = name;
    note(QStringLiteral("FontName ") + name);
}

void PrintSurface::setClip(const std::optional<QRectF>& rect)
{
    if (rect)
        requireFiniteValues({rect->x(), rect->y(), rect->width(), rect->height()}, "setClip");
    // An empty optional passes the check above untouched and lifts the cut.
    clipTo(rect);
}

void PrintSurface::setFontSize(double points)
{
    if (!FontCatalog::isValidSize(points))
        throw PrintError(QStringLiteral("文字の大きさ %1 ポイントは使えません。").arg(num(points)));
    m_fontSize = points;
    note(QStringLiteral("FontSize ") + num(points));
}

void PrintSurface::setFontBold(int flag)
{
    m_fontBold = flag != 0;
    // The note carries the flag as given, so -1 is recorded as -1 although it is stored simply as
    // on.
    note(QStringLiteral("FontBold %1").arg(flag));
}

void PrintSurface::setFontItalic(int flag)
{
    m_fontItalic = flag != 0;
    note(QStringLiteral("FontItalic %1").arg(flag));
}

void PrintSurface::setCurrentX(double x)
{
    requireFinite({x}, "CurrentX");
    m_currentX = x;
    note(QStringLiteral("CurrentX ") + num(x));
}

void PrintSurface::setCurrentY(double y)
{
    requireFinite({y}, "CurrentY");
    m_currentY = y;
    note(QStringLiteral("CurrentY ") + num(y));
}

void PrintSurface::Line(double x1, double y1, double x2, double y2)
{
    requireFinite({x1, y1, x2, y2}, "Line");
    note(QStringLiteral("Line %1 %2 %3 %4").arg(num(x1), num(y1), num(x2), num(y2)));
    drawLine(x1, y1, x2, y2);
}

void PrintSurface::LineFilledBox(double x1, double y1, double x2, double y2)
{
    requireFinite({x1, y1, x2, y2}, "Line");
    note(QStringLiteral("LineFilledBox %1 %2 %3 %4").arg(num(x1), num(y1), num(x2), num(y2)));
    fillBox(x1, y1, x2, y2);
}

void PrintSurface::Print(const QString& text)
{
    note(QStringLiteral("Print ") + quoted(text));
    printText(text, true);
}

void PrintSurface::PrintOn(const QString& text)
{
    note(QStringLiteral("PrintOn ") + quoted(text));
    printText(text, false);
}

void PrintSurface::printText(const QString& text, bool endLine)
{
    // PrintOn of "a\nb" from (5, 10) with a line height of 4 draws a at (5, 10) and b at (0, 14),
    // and leaves the position at y 14, just behind b.
    const QStringList lines = printedLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // An empty line draws nothing but still takes its height below.
        if (!line.isEmpty())
            drawText(line, m_currentX, m_currentY);
        // Every line but the last ends in a break; the last one ends only for Print.
        const bool lineEnds = i + 1 < lines.size() || endLine;
        if (lineEnds) {
            // Back to 0, not to the x the text began at, so a caller with a left margin sets
            // CurrentX before each Print.
            m_currentX = 0;
            m_currentY += lineHeight();
        } else if (!line.isEmpty()) {
            m_currentX += textWidth(line);
        }
    }
}

double PrintSurface::TextWidth(const QString& text)
{
    // Stays 0 for an empty text or one made of line breaks alone. Measuring moves no position and
    // writes no note.
    double widest = 0;
    for (const QString& line : printedLines(text)) {
        if (!line.isEmpty())
            widest = std::max(widest, textWidth(line));
    }
    return widest;
}

double PrintSurface::TwipsPerPixelX()
{
    // Asked of the subclass on each call, and not noted.
    return twipsPerPixelX();
}

double PrintSurface::TwipsPerPixelY()
{
    return twipsPerPixelY();
}

void PrintSurface::PaintPicture(const QImage& picture, double x, double y, double width,
                                double height)
{
    requireFinite({x, y, width, height}, "PaintPicture");
    note(QStringLiteral("PaintPicture %1x%2 %3 %4 %5 %6")
             .arg(picture.width())
             .arg(picture.height())
             .arg(num(x), num(y), num(width), num(height)));
    drawPicture(picture, x, y, width, height);
}

void PrintSurface::EndDoc()
{
    // Noted before the subclass acts, so the call is on record even if ending the document throws.
    note(QStringLiteral("EndDoc"));
    endDocument();
}

} // namespace tavori
