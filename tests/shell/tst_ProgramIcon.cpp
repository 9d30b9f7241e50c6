#include "shell/ProgramIcon.h"

#include <QTest>

using namespace tavori;

// The painted icon is drawn at whatever size is asked for, filling it: the
// case to its edges, transparent only at the rounded corners.
class tst_ProgramIcon : public QObject
{
    Q_OBJECT
private slots:
    void paintedAtTheSizeAsked_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void paintedAtTheSizeAsked()
    {
        QFETCH(int, size);
        const QIcon icon = paintedProgramIcon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(size / 2, size * 7 / 8)), 255);
        // The same design as at the largest size, shrunk.
        const QImage large = icon.pixmap(QSize(256, 256)).toImage();
        const QColor here = image.pixelColor(size * 3 / 4, size / 2);
        const QColor there = large.pixelColor(192, 128);
        QVERIFY2(qAbs(here.red() - there.red()) < 40 && qAbs(here.blue() - there.blue()) < 40,
                 qPrintable(here.name() + QLatin1Char(' ') + there.name()));
    }
};

QTEST_MAIN(tst_ProgramIcon)
#include "tst_ProgramIcon.moc"
