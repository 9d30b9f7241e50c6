#include "document/LabelDocument.h"
#include "platform/SystemColors.h"
#include "support/CardImages.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPalette>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {
// A desktop theme of light text on dark windows, as a dark GTK theme gives Qt.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x24, 0x24, 0x24), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::Light, QColor(0x40, 0x40, 0x40));
        p.setColor(g, QPalette::Dark, QColor(0x10, 0x10, 0x10));
        p.setColor(g, QPalette::Shadow, Qt::black);
    }
    return p;
}

QRect mmRect(double ppm, double left, double top, double width, double height)
{
    return QRect(qRound(left * ppm), qRound(top * ppm), qRound(width * ppm), qRound(height * ppm));
}
} // namespace

class tst_CardOnPaper : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
    }

    // The new label's texts are in the window-text colour and its title band in
    // the window background: on a dark desktop the card still shows black on
    // white, in the window and on paper, pixel for pixel as on a light one.
    void darkDesktopLeavesTheCardAlone_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("front") << "A";
        QTest::newRow("rear") << "B";
    }
    void darkDesktopLeavesTheCardAlone()
    {
        QFETCH(QString, side);
        LabelDocument doc = test::newLabel();
        QCOMPARE(doc.lngIndexColor, SystemColors::WindowText);
        doc.lngTitleBackColor = SystemColors::WindowBackground;
        doc.strTitle = QStringLiteral("夜の音楽");
        doc.strIndex = QStringLiteral("01 はじまり\r\n02 Night Drive\r\n03 おわり");
        doc.strRear = QStringLiteral("夜の音楽 Night");
        doc.intSealCount = 2;
        doc.strPicture.clear();

        const QPalette light = QApplication::palette();
        const test::CardImages onLight = test::drawCard(doc, side, m_dir.path());
        QApplication::setPalette(darkPalette());
        const test::CardImages onDark = test::drawCard(doc, side, m_dir.path());
        QApplication::setPalette(light);
        QVERIFY(!onLight.preview.isNull() && !onLight.paper.isNull());
        QVERIFY(!onDark.preview.isNull() && !onDark.paper.isNull());

        QCOMPARE(onDark.preview, onLight.preview);
        QCOMPARE(onDark.paper, onLight.paper);
        // And what both show is black text on white.
        const double ppm = onDark.pixelsPerMm;
        const double indexTop = side == QLatin1String("A") ? 25.5 : 31.5;
        const QRect index = mmRect(ppm, 6, indexTop, 100, 12);
        QVERIFY2(test::darkestIn(onDark.preview, index) < 60, "index text in the window");
        QVERIFY2(test::darkestIn(onDark.paper, index) < 60, "index text on paper");
        const QRect titleBand = mmRect(ppm, 100, indexTop - 19.5, 15, 18);
        QCOMPARE(test::darkestIn(onDark.preview, titleBand), 255);
    }
};

QTEST_MAIN(tst_CardOnPaper)
#include "tst_CardOnPaper.moc"
