#include "document/LabelDocument.h"
#include "render/CardPrint.h"
#include "render/CardSheetPainter.h"
#include "render/DvdGeometry.h"
#include "render/PrinterCalibration.h"
#include "render/SheetCatalogue.h"
#include "support/CardImages.h"
#include "support/LabelFixtures.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace tavori;

namespace {
constexpr double Dpi = 127; // 5 pixels to the millimetre
constexpr double PxPerMm = Dpi / 25.4;

LabelDocument discLabel()
{
    LabelDocument doc = test::newLabel();
    doc.strTitle = QStringLiteral("Kaleidoscope");
    doc.intTitleSize = 20;
    doc.intTitleAlign = 1;
    QStringList tracks;
    for (int i = 1; i <= 30; ++i)
        tracks << QStringLiteral("%1 Song%1").arg(i, 2, 10, QLatin1Char('0'));
    doc.strIndex = tracks.join(QStringLiteral("\r\n"));
    doc.intIndexAlign = 0;
    doc.strRear = QStringLiteral("SPINE Kaleidoscope");
    doc.intSealCount = 2;
    doc.intLayout = 1;
    return doc;
}

// A picture dark all over: any of it in a hole or off the disc would show.
QString darkPicture(const QString& dir)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(30, 40, 90));
    const QString path = dir + QStringLiteral("/dark.bmp");
    image.save(path, "BMP");
    return path;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Every word lies in a ring about one of the centres.
void requireWordsInRings(const QList<test::PdfWord>& words, const QList<QPointF>& centres,
                         double outer, double inner)
{
    // pdftotext gives a word the box of its font's whole height.
    const double slack = 1;
    for (const test::PdfWord& w : words) {
        const QPointF mid((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
        const QPointF c =
            *std::min_element(centres.begin(), centres.end(), [&](QPointF a, QPointF b) {
                return distance(a, mid) < distance(b, mid);
            });
        for (QPointF corner : {QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMin),
                               QPointF(w.xMin, w.yMax), QPointF(w.xMax, w.yMax)})
            QVERIFY2(distance(corner, c) <= outer / 2 + slack, qPrintable(w.text));
        const QPointF nearest(std::clamp(c.x(), w.xMin, w.xMax), std::clamp(c.y(), w.yMin, w.yMax));
        QVERIFY2(distance(nearest, c) >= inner / 2, qPrintable(w.text));
    }
}

// The square inside a hole of that diameter about c, clear of its edge.
QRect holeSquare(QPointF c, double inner)
{
    const double h = (inner / 2 - 0.5) / std::sqrt(2.0);
    return QRect(QPoint(int((c.x() - h) * PxPerMm) + 1, int((c.y() - h) * PxPerMm) + 1),
                 QPoint(int((c.x() + h) * PxPerMm) - 1, int((c.y() + h) * PxPerMm) - 1));
}

QRect around(double xMm, double yMm, double rMm = 0.4)
{
    return QRect(QPoint(int((xMm - rMm) * PxPerMm), int((yMm - rMm) * PxPerMm)),
                 QPoint(int((xMm + rMm) * PxPerMm), int((yMm + rMm) * PxPerMm)));
}

QList<test::PdfWord> wordsNamed(const QString& pdf, const QString& text)
{
    QList<test::PdfWord> out;
    for (const test::PdfWord& w : test::pdfWords(pdf))
        if (w.text == text)
            out.append(w);
    return out;
}
} // namespace

class tst_CardBatch : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_label;

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_dir.isValid());
        LabelDocument doc = discLabel();
        doc.strPicture = darkPicture(m_dir.path());
        m_label = test::writeLabelFile(doc, m_dir.path(), QStringLiteral("disc.cdb"));
    }

    // A disc label alone: in the middle of an A4 page, every word inside the
    // ring, the hole blank under a picture that fills the disc, a thin circle
    // to cut along at each diameter, and what the ring had no room for said.
    void discAloneOnA4()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("alone.pdf"));
        const test::ProcessResult r = test::runTavori({"--pdf", pdf, "--card", "disc", m_label});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("曲目の ")), r.err.constData());
        QCOMPARE(test::pdfPageSize(pdf), QStringLiteral("595 x 842"));
        const QPointF c(105, 148.5);
        const QList<test::PdfWord> words = test::pdfWords(pdf);
        QVERIFY(words.size() > 15);
        requireWordsInRings(words, {c}, 117, 41);
        QVERIFY(!wordsNamed(pdf, QStringLiteral("Kaleidoscope")).isEmpty());

        const QImage page = test::rasterisePdf(pdf, Dpi);
        QCOMPARE(test::darkestIn(page, holeSquare(c, 41)), 255);
        QVERIFY(test::darkestIn(page, around(c.x() + 30, c.y())) < 128);    // the picture
        QVERIFY(test::darkestIn(page, around(c.x(), c.y() - 58.5)) < 160);  // the outer cut
        QVERIFY(test::darkestIn(page, around(c.x(), c.y() - 20.5)) < 160);  // the inner cut
        QCOMPARE(test::darkestIn(page, around(c.x(), c.y() - 62, 2)), 255); // nothing beyond
        page.save(m_dir.filePath(QStringLiteral("alone.png")));
    }

    // On a two-up product of the catalogue the labels land where its template
    // puts them: Avery L6043's discs of radius 58.7 mm with a hole of radius
    // 20.6 mm, 137 mm apart. --positions 2 fills only the second one.
    void twoUpProductFromTheCatalogue()
    {
        const std::optional<SheetProduct> product =
            SheetCatalogue::load().find(QStringLiteral("Avery L6043"));
        QVERIFY(product);
        const QList<QPointF> centres{product->labelRect(0).center(),
                                     product->labelRect(1).center()};
        QCOMPARE(centres[0], QPointF(104.7, 80.5));
        QCOMPARE(centres[1].y() - centres[0].y(), 137.0);

        const QString both = m_dir.filePath(QStringLiteral("both.pdf"));
        QCOMPARE(
            test::runTavori({"--pdf", both, "--card", "disc", "--template", "Avery L6043", m_label})
                .exitCode,
            0);
        requireWordsInRings(test::pdfWords(both), centres, 117.4, 41.2);
        const QList<test::PdfWord> titles = wordsNamed(both, QStringLiteral("Song01"));
        QCOMPARE(titles.size(), 2);
        QVERIFY(qAbs(titles[1].yMin - titles[0].yMin - 137) < 0.05);
        QVERIFY(qAbs(titles[1].xMin - titles[0].xMin) < 0.05);
        const QImage page = test::rasterisePdf(both, Dpi);
        for (QPointF c : centres) {
            QCOMPARE(test::darkestIn(page, holeSquare(c, 41.2)), 255);
            QVERIFY(test::darkestIn(page, around(c.x() + 30, c.y())) < 128);
        }
        page.save(m_dir.filePath(QStringLiteral("both.png")));

        const QString second = m_dir.filePath(QStringLiteral("second.pdf"));
        QCOMPARE(test::runTavori({"--pdf", second, "--card", "disc", "--template", "avery l6043",
                                  "--positions", "2", m_label})
                     .exitCode,
                 0);
        const QList<test::PdfWord> one = wordsNamed(second, QStringLiteral("Song01"));
        QCOMPARE(one.size(), 1);
        QVERIFY(qAbs(one[0].yMin - titles[1].yMin) < 0.05);
        const QImage half = test::rasterisePdf(second, Dpi);
        QCOMPARE(test::darkestIn(half, around(centres[0].x() + 30, centres[0].y())), 255);
    }

    // The printer's calibration moves and stretches every position of the
    // sheet as it does the cards.
    void calibrationShiftsThePositions()
    {
        const std::optional<SheetProduct> product =
            SheetCatalogue::load().find(QStringLiteral("Avery L6043"));
        QVERIFY(product);
        LabelDocument doc = discLabel();
        const CardPrint print = CardPrint::prepare(doc, CardKind::Disc, product, {}, false);
        const auto printWith = [&](const PrinterCalibration& c, const QString& name) {
            const QString path = m_dir.filePath(name);
            QPdfWriter writer(path);
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(), QPageLayout::Millimeter));
            QPainter painter(&writer);
            // A printer whose drawing origin lies 4 mm in from the paper's
            // corner, calibrated as the print command calibrates it.
            painter.setTransform(c.deviceTransform(writer));
            paintCardSheet(painter, print.sheet, print.card, print.picture, writer.logicalDpiX(),
                           writer.logicalDpiY(), QPointF(4, 4));
            return path;
        };
        const QList<test::PdfWord> plain =
            wordsNamed(printWith({}, QStringLiteral("plain.pdf")), QStringLiteral("Song01"));
        const QList<test::PdfWord> shifted = wordsNamed(
            printWith({2.5, -1.5, 1, 1}, QStringLiteral("shifted.pdf")), QStringLiteral("Song01"));
        QCOMPARE(plain.size(), 2);
        QCOMPARE(shifted.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(qAbs(shifted[i].xMin - plain[i].xMin - 2.5) < 0.05);
            QVERIFY(qAbs(shifted[i].yMin - plain[i].yMin + 1.5) < 0.05);
        }
        // Positions drawn 4 mm up and left of where the paper has them: the
        // printer adds its origin back.
        const QPointF firstWord = print.sheet.cards[0].map(QPointF());
        QVERIFY(firstWord.x() > 0);
        const QList<test::PdfWord> stretched = wordsNamed(
            printWith({0, 0, 1, 1.02}, QStringLiteral("stretched.pdf")), QStringLiteral("Song01"));
        QVERIFY(qAbs((stretched[1].yMin - stretched[0].yMin) - 137 * 1.02) < 0.05);
    }

    // The DVD insert on A4 landscape: the spine's folds 129.5 and 143.5 mm from
    // the insert's left edge, marked outside the cut, crop marks at the
    // corners, the spine title standing in the spine.
    void dvdInsertOnA4Landscape()
    {
        const QString pdf = m_dir.filePath(QStringLiteral("dvd.pdf"));
        QCOMPARE(test::runTavori({"--pdf", pdf, "--card", "dvd", m_label}).exitCode, 0);
        QCOMPARE(test::pdfPageSize(pdf), QStringLiteral("842 x 595"));
        using namespace DvdGeometry;
        const QRectF cut = Sheet::cut();
        QCOMPARE(cut, QRectF(12, 13.5, 273, 183));
        const QImage page = test::rasterisePdf(pdf, Dpi);
        page.save(m_dir.filePath(QStringLiteral("dvd.png")));
        for (double fold : {cut.left() + 129.5, cut.left() + 143.5}) {
            // Dashed: some of the mark's 3 mm shows ink.
            QRect above(QPoint(int((fold - 0.3) * PxPerMm), int((cut.top() - 5) * PxPerMm)),
                        QPoint(int((fold + 0.3) * PxPerMm), int((cut.top() - 2) * PxPerMm)));
            QVERIFY(test::darkestIn(page, above) < 160);
            QRect below(QPoint(int((fold - 0.3) * PxPerMm), int((cut.bottom() + 2) * PxPerMm)),
                        QPoint(int((fold + 0.3) * PxPerMm), int((cut.bottom() + 5) * PxPerMm)));
            QVERIFY(test::darkestIn(page, below) < 160);
            // Nothing marks the fold on the insert itself.
            QCOMPARE(test::darkestIn(page, around(fold, cut.top() + 1)), 255);
        }
        for (QPointF corner :
             {cut.topLeft(), cut.topRight(), cut.bottomLeft(), cut.bottomRight()}) {
            const double dx = corner.x() < 100 ? -3.5 : 3.5;
            QVERIFY(test::darkestIn(page, around(corner.x() + dx, corner.y(), 0.3)) < 160);
        }
        // The spine title in the spine, the index on the back, the title on the front.
        for (const test::PdfWord& w : test::pdfWords(pdf)) {
            const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
            if (w.text == QStringLiteral("SPINE"))
                QVERIFY(QRectF(cut.left() + 129.5, cut.top(), 14, 183).contains(box));
            else if (w.text.startsWith(QStringLiteral("Song")))
                QVERIFY(QRectF(cut.left(), cut.top(), 129.5, 183).contains(box));
        }
        QVERIFY(test::pdfText(pdf).contains(QStringLiteral("SPINE")));
    }

    // Wrong options and wrong products are said and end with the usage
    // status; nothing is written.
    void refusesWhatCannotBePrinted_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown card")
            << QStringList{"--card", "cd"} << "--card には disc か dvd を指定してください。";
        QTest::newRow("unknown product")
            << QStringList{"--card", "disc", "--template", "Nobody 123"}
            << "用紙「Nobody 123」はありません。--templates で一覧を確かめてください。";
        QTest::newRow("position not on the sheet")
            << QStringList{"--card", "disc", "--template", "Avery L6043", "--positions", "1,3"}
            << "位置 3 は用紙「Avery L6043」にありません（1 から 2 まで）。";
        QTest::newRow("product for another card")
            << QStringList{"--card", "dvd", "--template", "Avery L6043"}
            << "用紙「Avery L6043」にはDVDを印刷できません。";
        QTest::newRow("positions unreadable")
            << QStringList{"--card", "disc", "--template", "Avery L6043", "--positions", "0"}
            << "--positions: 位置「0」が読めません。";
        QTest::newRow("template without card")
            << QStringList{"--template", "Avery L6043"}
            << "--template と --positions は --card と共に指定します。";
        QTest::newRow("card and side")
            << QStringList{"--card", "disc", "--side", "B"} << "--side は指定できません。";
    }
    void refusesWhatCannotBePrinted()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString pdf = m_dir.filePath(QStringLiteral("refused.pdf"));
        const test::ProcessResult r =
            test::runTavori(QStringList{"--pdf", pdf} + arguments + QStringList{m_label});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QVERIFY(!QFile::exists(pdf));
    }

    // --templates lists every product the program knows, one a line.
    void listsTheProducts()
    {
        const test::ProcessResult r = test::runTavori({"--templates"});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 100);
        QVERIFY(lines.contains(QStringLiteral("Avery L6043\tdisc\t117.4/41.2 mm\t2\t210x297 "
                                              "mm\tCD/DVD labels")));
        QVERIFY(lines.contains(QStringLiteral("TAVORI CD-A4-2\tdisc\t117/41 mm\t2\t210x297 "
                                              "mm\tディスクラベル A4 2面")));
    }

    // The PNG is the page as the screen shows it.
    void pngOfTheSheet()
    {
        const QString png = m_dir.filePath(QStringLiteral("sheet.png"));
        QCOMPARE(test::runTavori({"--png", png, "--card", "dvd", m_label}).exitCode, 0);
        const QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > image.height());
        QVERIFY(test::darkestIn(image, image.rect()) < 128);
    }
};

QTEST_MAIN(tst_CardBatch)
#include "tst_CardBatch.moc"
