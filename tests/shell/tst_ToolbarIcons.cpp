#include "shell/ToolbarIcons.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tavori;

namespace {
// Pixels of the picture, laid on a bar of that grey, that stand out from it.
int standingOut(const QPixmap& picture, int barGrey)
{
    QImage bar(picture.size(), QImage::Format_RGB32);
    bar.fill(QColor(barGrey, barGrey, barGrey));
    QPainter(&bar).drawPixmap(0, 0, picture);
    int count = 0;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            const QRgb c = bar.pixel(x, y);
            const int apart = std::max({std::abs(qRed(c) - barGrey), std::abs(qGreen(c) - barGrey),
                                        std::abs(qBlue(c) - barGrey)});
            count += apart >= 64 ? 1 : 0;
        }
    }
    return count;
}
} // namespace

class tst_ToolbarIcons : public QObject
{
    Q_OBJECT
private slots:
    // Every picture still reads on the dark toolbar of a dark desktop theme:
    // much of what stands out on a light bar stands out on a dark one too.
    void legibleOnADarkBar_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= ImageList1::Count; ++n)
            QTest::addRow("picture %d", n) << n;
    }
    void legibleOnADarkBar()
    {
        QFETCH(int, number);
        const QPixmap picture = ImageList1::picture(number);
        QCOMPARE(picture.size(), QSize(16, 16));
        const int onLight = standingOut(picture, 0xF0);
        const int onDark = standingOut(picture, 0x30);
        QVERIFY2(onLight > 20, qPrintable(QString::number(onLight)));
        QVERIFY2(onDark * 2 >= onLight,
                 qPrintable(QStringLiteral("%1 of %2").arg(onDark).arg(onLight)));
    }

    // On a screen at scale 2 every picture comes drawn at 32 x 32 from its
    // design rather than the 16 x 16 one blown up.
    void crispAtScaleTwo_data() { legibleOnADarkBar_data(); }
    void crispAtScaleTwo()
    {
        QFETCH(int, number);
        const QPixmap pixmap = ImageList1::icon(number).pixmap(QSize(16, 16), 2.0);
        QCOMPARE(pixmap.size(), QSize(32, 32));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    }
};

QTEST_MAIN(tst_ToolbarIcons)
#include "tst_ToolbarIcons.moc"
