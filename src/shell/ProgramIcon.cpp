#include "shell/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace tavori {

namespace {
// The program's icon, a disc in its case, as the installed icon theme draws it
// (the SVG of the desktop files); painted here, in the SVG's 256 units, for a
// desktop where the icon is not installed.
void paintIcon(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient caseFill(0, 0, 0, 256);
    caseFill.setColorAt(0, QColor(0xf4, 0xf6, 0xfb));
    caseFill.setColorAt(1, QColor(0xd9, 0xdf, 0xec));
    p.setPen(QPen(QColor(0x46, 0x50, 0x70), 12));
    p.setBrush(caseFill);
    p.drawRoundedRect(QRectF(12, 12, 232, 232), 24, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xbc, 0xc5, 0xda));
    p.drawRoundedRect(QRectF(18, 18, 28, 220), 10, 10);

    QRadialGradient disc(QPointF(128, 128), 92);
    disc.setColorAt(0.0, QColor(0xfa, 0xfa, 0xff));
    disc.setColorAt(0.6, QColor(0xaa, 0xc8, 0xeb));
    disc.setColorAt(1.0, QColor(0x78, 0x96, 0xc8));
    const QColor rim(0x5a, 0x6e, 0x96);
    const QPointF centre(140, 128);
    p.setPen(QPen(rim, 8));
    p.setBrush(disc);
    p.drawEllipse(centre, 88, 88);
    p.setPen(QPen(rim, 6));
    p.setBrush(QColor(0xe8, 0xee, 0xf8));
    p.drawEllipse(centre, 30, 30);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 12, 12);
}

// The design at the sizes it is asked for; a window system asks for a few.
class PaintedIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 256.0, rect.height() / 256.0);
        paintIcon(*painter);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new PaintedIconEngine; }
};

} // namespace

QIcon paintedProgramIcon()
{
    return QIcon(new PaintedIconEngine);
}

QIcon themedProgramIcon()
{
    return QIcon::fromTheme(QStringLiteral(TAVORI_APP_ID));
}

QIcon programIcon()
{
    return QIcon::fromTheme(QStringLiteral(TAVORI_APP_ID), paintedProgramIcon());
}

} // namespace tavori
