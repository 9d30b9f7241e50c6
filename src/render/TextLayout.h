#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace tavori {

// A text style measured and drawn the same way on every device, so that the
// preview and the paper agree line for line and width for width. The font is
// measured at a large reference size without hinting, which gives its design
// metrics, and drawn scaled from there onto the device. A family without a
// bold face is emboldened here by a stroke round its glyphs' outlines, and
// one without an italic face slanted here, the same on screen and in PDF; the
// glyphs themselves stay text, so a PDF can still be searched and copied.
class TextLayout
{
public:
    TextLayout(const QString& fontName, double points, bool bold, bool italic);

    // From the top of a line to its baseline, and from one line to the next.
    double ascentMm() const { return m_ascent * m_mmPerUnit; }
    double lineSpacingMm() const { return m_lineSpacing * m_mmPerUnit; }
    // From the baseline to the foot of the font's lowest glyphs.
    double descentMm() const { return m_descent * m_mmPerUnit; }
    // The advance of a text that holds no line break, trailing spaces included.
    double widthMm(const QString& line) const;

    // One line of a paragraph broken to a width: the part of the paragraph it
    // holds and the width of its text.
    struct Line
    {
        qsizetype start = 0;
        qsizetype length = 0;
        double widthMm = 0;
    };
    // Breaks the paragraph at word boundaries into lines no wider than
    // widthMm (a word wider than that stays whole), giving at most maxLines.
    // An empty paragraph is one empty line.
    QList<Line> wrap(const QString& paragraph, double widthMm, qsizetype maxLines) const;

    // How many characters of a line that holds no line break, drawn from 0,
    // stand between fromMm and toMm: those whose middle lies inside.
    qsizetype charsWithin(const QString& line, double fromMm, double toMm) const;

    // Draws a text that holds no line break in the painter's pen, the top-left
    // of its line at topLeft; the painter works in device pixels, of which
    // there are pixelsPerMmX and pixelsPerMmY to the millimetre.
    void draw(QPainter& painter, const QPointF& topLeft, double pixelsPerMmX, double pixelsPerMmY,
              const QString& line) const;

    // A rectangle that holds all the ink of the line as draw() leaves it, from
    // the top-left of its line, in millimetres: the glyphs' own outlines, with
    // room for an emboldening stroke and a slant.
    QRectF inkMm(const QString& line) const;

    // The font the glyphs come from, at the reference size.
    const QFont& referenceFont() const { return m_font; }

private:
    struct Faces
    {
        bool bold = false;
        bool italic = false;
    };
    // Which faces of its own the family has.
    Faces facesOf(const QString& family) const;

    // A line shaped once: its glyphs placed at the reference size and its advance.
    struct Shaped
    {
        bool valid = false;
        double advanceMm = 0;
        QList<QGlyphRun> runs;
        QRectF ink; // at the reference size
    };
    const Shaped& shaped(const QString& line) const;

    // Shaping is most of the cost of text, and the same lines come again: the
    // preview paints them on every redraw, print measures a line and then
    // draws it. Copies of a layout share what it has shaped and wrapped.
    struct Wrapped
    {
        double widthMm = 0;
        qsizetype maxLines = 0;
        QList<Line> lines;
    };
    struct Shapes
    {
        QHash<QString, Shaped> lines;
        QHash<QString, Wrapped> paragraphs;
    };

    QFont m_font;
    double m_mmPerUnit = 0;
    double m_ascent = 0;
    double m_descent = 0;
    double m_lineSpacing = 0;
    mutable QHash<QString, Faces> m_faces;
    std::shared_ptr<Shapes> m_shapes = std::make_shared<Shapes>();
};

} // namespace tavori
