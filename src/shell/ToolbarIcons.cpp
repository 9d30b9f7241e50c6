#include "shell/ToolbarIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tavori::ImageList1 {

namespace {

// One palette for all pictures, so that the toolbar reads as one set.
const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Blue(40, 100, 200);
const QColor LightBlue(170, 200, 240);
const QColor Green(40, 150, 70);
const QColor Yellow(240, 200, 60);
const QColor Red(200, 50, 40);
const QColor Grey(150, 150, 150);

QPen ink(qreal width = 1.0)
{
    return QPen(Ink, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// A shape outlined in ink and filled with fill.
void outlined(QPainter& p, const QRectF& rect, const QBrush& fill)
{
    p.setPen(ink());
    p.setBrush(fill);
    p.drawRect(rect);
}

void outlined(QPainter& p, std::initializer_list<QPointF> corners, const QBrush& fill)
{
    QPainterPath path;
    for (const QPointF& corner : corners) {
        if (path.elementCount() == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(fill);
    p.drawPath(path);
}

void letter(QPainter& p, const QRectF& box, const QString& text, int pixelSize, const QColor& c)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, text);
}

// A letter that stands on the bar itself, ringed in paper so that it reads on
// a dark toolbar as well as on a light one.
void haloLetter(QPainter& p, const QRectF& box, const QString& text, int pixelSize, const QColor& c)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    const QRectF ink = QFontMetricsF(f).tightBoundingRect(text);
    QPainterPath path;
    path.addText(box.center() - ink.center(), f, text);
    p.strokePath(path, QPen(Paper, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, c);
}

// A card of the case with a letter on it: the two side pictures.
void card(QPainter& p, const QString& side)
{
    outlined(p, QRectF(1.5, 1.5, 13, 13), Paper);
    p.fillRect(QRectF(2, 2, 12, 3), LightBlue);
    letter(p, QRectF(1, 4, 14, 11), side, 10, Blue);
}

void printer(QPainter& p)
{
    outlined(p, QRectF(4.5, 1.5, 7, 5), Paper);  // paper going in
    outlined(p, QRectF(1.5, 6.5, 13, 5), Grey);  // body
    outlined(p, QRectF(3.5, 10.5, 9, 4), Paper); // paper coming out
    p.fillRect(QRectF(12, 8, 1, 1), Green);
}

void floppy(QPainter& p)
{
    outlined(p, {{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}, Blue);
    outlined(p, QRectF(3.5, 8.5, 9, 6), Paper); // label
    outlined(p, QRectF(4.5, 1.5, 6, 4), Grey);  // shutter
    p.fillRect(QRectF(8, 2, 2, 3), Ink);
}

void folder(QPainter& p)
{
    outlined(p, {{1.5, 13.5}, {1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 13.5}},
             Yellow.darker(115));
    outlined(p, {{1.5, 13.5}, {3.5, 7.5}, {14.5, 7.5}, {12.5, 13.5}}, Yellow);
    // The arrow says: out of the folder, into the program.
    p.setPen(QPen(Green, 2));
    p.drawLine(QPointF(10, 6), QPointF(13, 2.5));
    p.drawLine(QPointF(10.5, 2), QPointF(13.5, 2));
    p.drawLine(QPointF(13.5, 2), QPointF(13.5, 5));
}

void drawPicture(QPainter& p, int number)
{
    switch (number) {
    case 1: // A Side
        card(p, QStringLiteral("A"));
        break;
    case 2: // B Side
        card(p, QStringLiteral("B"));
        break;
    case 3: // Load
        folder(p);
        break;
    case 4: // Save
        floppy(p);
        break;
    case 5: // Font: the standard text
        haloLetter(p, QRectF(0, 0, 11, 15), QStringLiteral("A"), 13, Ink);
        haloLetter(p, QRectF(8, 5, 8, 11), QStringLiteral("a"), 9, Blue);
        break;
    case 6: // Title: the title band with its letter
        p.fillRect(QRectF(1, 1, 14, 14), LightBlue);
        outlined(p, QRectF(1.5, 1.5, 13, 13), Qt::NoBrush);
        letter(p, QRectF(1, 1, 14, 14), QStringLiteral("T"), 12, Blue);
        break;
    case 7: // Rear: the rear card with its two spine strips
        outlined(p, QRectF(2.5, 0.5, 11, 15), Paper);
        p.fillRect(QRectF(3, 1, 10, 3), Blue);
        p.fillRect(QRectF(3, 12, 10, 3), Blue);
        p.setPen(QPen(Paper, 1));
        p.drawLine(QPointF(5, 2.5), QPointF(11, 2.5));
        p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
        break;
    case 8: // Index: the track list
        outlined(p, QRectF(1.5, 1.5, 13, 13), Paper);
        for (int i = 0; i < 4; ++i) {
            const qreal y = 4 + i * 3;
            p.fillRect(QRectF(3, y - 0.5, 2, 2), Blue);
            p.fillRect(QRectF(6, y, 7, 1), Ink);
        }
        break;
    case 9: // Layout: three bands stacked on a card
        outlined(p, QRectF(1.5, 1.5, 13, 13), Paper);
        p.fillRect(QRectF(3, 3, 10, 3), Blue);
        p.fillRect(QRectF(3, 7, 10, 3), Grey);
        p.fillRect(QRectF(3, 11, 10, 2), Green);
        break;
    case 10: // Print
        printer(p);
        break;
    case 11: // Print Pic: the printer with a small picture beside it
        printer(p);
        outlined(p, QRectF(8.5, 0.5, 7, 6), LightBlue);
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawPolygon(QPolygonF({QPointF(9, 6), QPointF(11.5, 2.5), QPointF(14, 6)}));
        p.setBrush(Red);
        p.drawEllipse(QRectF(13, 1.5, 2, 2));
        break;
    case 12: { // Print Set: the printer with a setting dial
        printer(p);
        p.setPen(ink());
        p.setBrush(Yellow);
        p.drawEllipse(QRectF(9.5, 0.5, 6, 6));
        p.drawLine(QPointF(12.5, 3.5), QPointF(14.5, 1.5));
        break;
    }
    case 13: // Database: a cylinder
        p.setPen(ink());
        p.setBrush(LightBlue);
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3, 3, 10, 10));
        p.setPen(ink());
        p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3, 3.5, 10, 9));
        p.setPen(ink());
        p.drawLine(QPointF(2.5, 3.5), QPointF(2.5, 12.5));
        p.drawLine(QPointF(13.5, 3.5), QPointF(13.5, 12.5));
        p.setBrush(Blue);
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        break;
    case 14: // Help
        p.setPen(ink());
        p.setBrush(Blue);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        letter(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), 12, Paper);
        break;
    case 15: {                                       // Quit: an open door and the way out
        outlined(p, QRectF(1.5, 1.5, 8, 13), Paper); // the frame
        outlined(p, {{1.5, 1.5}, {6.5, 3.5}, {6.5, 15.5}, {1.5, 14.5}}, QColor(160, 100, 50));
        p.setPen(QPen(Red, 2));
        p.drawLine(QPointF(9, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
        p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
        break;
    }
    default:
        break;
    }
}

} // namespace

QPixmap picture(int number)
{
    if (number < 1 || number > Count)
        return {};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawPicture(p, number);
    return pm;
}

} // namespace tavori::ImageList1
