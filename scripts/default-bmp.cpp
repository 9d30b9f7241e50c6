// Draws data/default.bmp, the illustration a new label shows: a disc with a
// soft sheen beside a few sound waves, at the 115 × 39 mm proportions of the
// illustration box (434 × 147 pixels, the box at 96 dpi), 24-bit colour.
// Built and run by scripts/make-default-bmp.sh.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("default.bmp");
    const int W = 434;
    const int H = 147;
    QImage image(W, H, QImage::Format_RGB888);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, W, H);
    sky.setColorAt(0, QColor(246, 249, 253));
    sky.setColorAt(1, QColor(221, 231, 244));
    p.fillRect(image.rect(), sky);

    // Sound waves running out to the right of the disc.
    const QPointF c(88, H / 2.0);
    for (int i = 0; i < 5; ++i) {
        QPainterPath wave;
        const double amp = 16 - i * 2.5;
        const double y0 = c.y() + (i - 2) * 13;
        for (int x = 160; x <= W - 14; x += 2) {
            const double t = (x - 160) / double(W - 174);
            // Each wave grows out of the disc's edge and calms towards the right.
            const double y =
                y0 + amp * std::sin(t * 6.2832 * (1.5 + i * 0.35)) * std::sqrt(t) * (1 - t * 0.6);
            x == 160 ? wave.moveTo(x, y) : wave.lineTo(x, y);
        }
        QColor col = QColor::fromHsv(200 + i * 18, 120, 200);
        col.setAlpha(150);
        p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }

    // Shadow, disc, sheen, hub and hole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 135, 160, 60));
    p.drawEllipse(c + QPointF(4, 5), 64, 64);
    QRadialGradient silver(c, 64);
    silver.setColorAt(0.0, QColor(252, 252, 255));
    silver.setColorAt(0.7, QColor(214, 222, 234));
    silver.setColorAt(1.0, QColor(168, 180, 200));
    p.setBrush(silver);
    p.drawEllipse(c, 64, 64);
    QConicalGradient sheen(c, 30);
    const QColor hues[] = {QColor(255, 180, 200, 90), QColor(255, 240, 170, 90),
                           QColor(170, 240, 200, 90), QColor(170, 200, 255, 90),
                           QColor(230, 180, 255, 90)};
    for (int i = 0; i <= 10; ++i)
        sheen.setColorAt(i / 10.0, i % 2 ? QColor(255, 255, 255, 0) : hues[(i / 2) % 5]);
    p.setBrush(sheen);
    p.drawEllipse(c, 62, 62);
    p.setPen(QPen(QColor(150, 162, 185), 1));
    p.setBrush(QColor(236, 240, 247));
    p.drawEllipse(c, 20, 20);
    p.setBrush(sky);
    p.drawEllipse(c, 7, 7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 152, 176), 1.2));
    p.drawEllipse(c, 64, 64);
    p.end();

    if (!image.save(out, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
