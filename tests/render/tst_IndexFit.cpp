#include "render/IndexFit.h"
#include "render/TextLayout.h"
#include "support/TestSupport.h"
#include "support/TrackLists.h"

#include <QTest>

using namespace tavori;

namespace {
const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
// The front card's index band in layout 1.
const QRectF kBand(5.5, 25.5, 116, 59);

IndexFit fitted(const QString& index, double points, qint16 align = 0)
{
    const TextLayout layout(kGothic, points, false, false);
    return fitIndex(indexLines(index), layout, points, kBand, align);
}

// Every line in its cell, every cell in the band, the columns apart, and each
// line no wider than its column when the whole list fits.
void checkPlacement(const QString& index, const IndexFit& fit)
{
    const QStringList lines = indexLines(index);
    const TextLayout atSize(kGothic, fit.points, false, false);
    const qsizetype shown = lines.size() - fit.lostLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF cell = fit.cell(i);
        if (i >= shown) {
            QVERIFY2(cell.isEmpty(), qPrintable(lines.at(i)));
            continue;
        }
        QVERIFY2(!cell.isEmpty(), qPrintable(lines.at(i)));
        QVERIFY2(kBand.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(cell), qPrintable(lines.at(i)));
        if (fit.fits) {
            const double width = atSize.widthMm(lines.at(i));
            QVERIFY2(width <= cell.width() + 1e-6, qPrintable(lines.at(i)));
            const double left = fit.lineLeftMm(i, width);
            QVERIFY(left >= cell.left() - 1e-6 && left + width <= cell.right() + 1e-6);
        }
        // Column by column: the next line is below this one or tops the next column.
        if (i + 1 < shown) {
            const QRectF next = fit.cell(i + 1);
            if (next.left() == cell.left())
                QCOMPARE(next.top(), cell.bottom());
            else
                QVERIFY(next.left() >= cell.right() + IndexFit::GutterMm - 1e-6);
        }
    }
}
} // namespace

class tst_IndexFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void linesOfTheIndex_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("ends with a break") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("blank lines inside stay")
            << QStringLiteral("Disc 1\r\n\r\nDisc 2") << QStringList{"Disc 1", "", "Disc 2"};
        QTest::newRow("a lone LF") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    }
    void linesOfTheIndex()
    {
        QFETCH(QString, index);
        QFETCH(QStringList, lines);
        QCOMPARE(indexLines(index), lines);
    }

    // An ordinary label is drawn as it always was.
    void anOrdinaryLabelStaysAsItIs_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<double>("points");
        QTest::newRow("10 at 9 pt") << 10 << 9.0;
        QTest::newRow("15 at 9 pt") << 15 << 9.0;
        QTest::newRow("15 at 10 pt") << 15 << 10.0;
        QTest::newRow("none") << 0 << 9.0;
    }
    void anOrdinaryLabelStaysAsItIs()
    {
        QFETCH(int, tracks);
        QFETCH(double, points);
        const IndexFit fit = fitted(test::shortTracks(tracks), points);
        QVERIFY(fit.unchanged);
        QVERIFY(fit.fits);
        QCOMPARE(fit.points, points);
        QCOMPARE(fit.columns, 1);
    }

    void longListsFit_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<int>("minColumns");
        QTest::newRow("30 short") << test::shortTracks(30) << qint16(0) << 2;
        QTest::newRow("30 short, centred") << test::shortTracks(30) << qint16(1) << 2;
        QTest::newRow("60 short") << test::shortTracks(60) << qint16(0) << 3;
        QTest::newRow("60 short, right") << test::shortTracks(60) << qint16(2) << 3;
        QTest::newRow("25 long") << test::longTracks(25) << qint16(0) << 1;
    }
    void longListsFit()
    {
        QFETCH(QString, index);
        QFETCH(qint16, align);
        QFETCH(int, minColumns);
        const IndexFit fit = fitted(index, 9, align);
        QVERIFY(fit.fits);
        QVERIFY(!fit.unchanged);
        QCOMPARE(fit.lostLines, 0);
        QCOMPARE(fit.lostChars, 0);
        QVERIFY(fit.points >= IndexFit::MinPoints);
        QVERIFY(fit.points <= 9);
        QCOMPARE(std::fmod(fit.points, IndexFit::PointStep), 0.0);
        QVERIFY(fit.columns >= minColumns && fit.columns <= IndexFit::MaxColumns);
        checkPlacement(index, fit);
    }

    // The largest size wins over fewer columns: 30 short tracks need no
    // shrinking, two columns hold them at 9 pt.
    void keepsTheSizeWhileColumnsDo()
    {
        const IndexFit fit = fitted(test::shortTracks(30), 9);
        QCOMPARE(fit.points, 9.0);
        QCOMPARE(fit.columns, 2);
        QCOMPARE(fit.rows, 15);
    }

    // A band holds 25 lines of 6 pt in each of five columns: the rest of 150
    // is lost and counted, and what is shown still stands apart in the band.
    void whatNeverFitsIsCounted_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<qsizetype>("lostLines");
        QTest::addColumn<bool>("charsLost");
        QTest::newRow("150 short") << test::shortTracks(150) << qsizetype(25) << false;
        QTest::newRow("200000 short")
            << test::shortTracks(200000) << qsizetype(200000 - 125) << false;
        QTest::newRow("one line of 300 characters")
            << QString(300, QChar(u'曲')) << qsizetype(0) << true;
    }
    void whatNeverFitsIsCounted()
    {
        QFETCH(QString, index);
        QFETCH(qsizetype, lostLines);
        QFETCH(bool, charsLost);
        const IndexFit fit = fitted(index, 9);
        QVERIFY(!fit.fits);
        QCOMPARE(fit.points, IndexFit::MinPoints);
        QCOMPARE(fit.lostLines, lostLines);
        QCOMPARE(fit.lostChars > 0, charsLost);
        if (index.size() < 10000)
            checkPlacement(index, fit);
    }

    // A line of 300 characters at 6 pt in one column of 116 mm: the count is
    // of what stands past the edge, about 116 / 2.1 mm of it shown.
    void charactersPastTheEdge()
    {
        const IndexFit fit = fitted(QString(300, QChar(u'曲')), 9);
        QCOMPARE(fit.columns, 1);
        const double em = 6 * 25.4 / 72;
        QVERIFY(qAbs(fit.lostChars - (300 - 116 / em)) <= 1);
    }
};

QTEST_MAIN(tst_IndexFit)
#include "tst_IndexFit.moc"
