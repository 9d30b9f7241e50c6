#include "shell/ProgramIcon.h"

#include <QTest>

using namespace tavori;

// The built-in icon comes at the sizes a desktop asks for, filling them: the
// case to its edges, transparent only at the rounded corners.
class tst_ProgramIcon : public QObject
{
    Q_OBJECT
private slots:
    void atTheSizeAsked_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void atTheSizeAsked()
    {
        QFETCH(int, size);
        const QIcon icon = builtInProgramIcon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // At 16 the rounded corner's edge leaves a trace of the antialiasing.
        QVERIFY2(qAlpha(image.pixel(0, 0)) < 8,
                 qPrintable(QString::number(qAlpha(image.pixel(0, 0)))));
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
