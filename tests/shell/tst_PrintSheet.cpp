/*
 * Prints both cards of a label on one sheet and checks the resulting PDF against the geometry in
 * SheetLayout. The Sheet fixture writes the PDF while it is being constructed; the tests then read
 * word positions from it in millimetres, or rasterise it and look for dark and white pixels where
 * lines and gaps belong. Most expected places come from SheetLayout itself, so they follow a
 * change of layout, while a few sizes are pinned as plain numbers. The batch test runs the program
 * as a process instead and judges it by exit code and output file.
 */
#include "document/LabelDocument.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "render/PreviewPicture.h"
#include "render/PrintSheet.h"
#include "shell/PdfMode.h"
#include "support/CardImages.h"
#include "support/LabelFixtures.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;
using CardGeometry::Segment;

namespace {
// gray and darkestNear convert with this, so the images they are given must be rasterised at 254
// dpi: 254 / 25.4 = 10.
constexpr double PxPerMm = 10; // rasterised at 254 dpi

// The PDF is written at the end of the constructor, so changing doc or state afterwards has no
// effect on it; a variation has to come in as a constructor parameter, as standardSize does. The
// file is deleted together with the Sheet.
struct Sheet
{
    LabelDocument doc;
    RunState state;
    PreviewPicture picture;
    QTemporaryDir dir;
    QString pdf;

    explicit Sheet(int standardSize = 9)
    {
        NewDocument(doc, state);
        state.strFileName = QStringLiteral("summer.cdb");
        state.intWithPicture = -1;
        doc.intLayout = 1;
        doc.strTitle = QStringLiteral("SheetTitle");
        doc.intTitleAlign = 0;
        // Enters the expected places in cardsAtTheirPlaces: the front title's top is 5.5 + 2 = 7.5
        // mm.
        doc.sngTitlePos = 2;
        doc.strIndex = QStringLiteral("Track01\r\nTrack02");
        doc.intIndexAlign = 0;
        doc.strRear = QStringLiteral("SPINE seal text");
        doc.intStdSize = qint16(standardSize);
        doc.intSealCount = 2;
        doc.intBorderStyle = 1; // solid
        pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        printSheetPdf(doc, state, picture, pdf, QDate(2026, 12, 20));
    }
};

int gray(const QImage& image, double xMm, double yMm)
{
    return qGray(image.pixel(int(xMm * PxPerMm), int(yMm * PxPerMm)));
}

// The darkest pixel within r mm of the point: a hairline may fall between pixels.
int darkestNear(const QImage& image, double xMm, double yMm, double r = 0.15)
{
    int darkest = 255;
    // Both ends are included: around 50 mm with r = 0.15 the columns run from int(498.5) = 498 to
    // int(501.5) = 501, four pixels wide.
    for (int y = int((yMm - r) * PxPerMm); y <= int((yMm + r) * PxPerMm); ++y)
        for (int x = int((xMm - r) * PxPerMm); x <= int((xMm + r) * PxPerMm); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// A mark has no width or no height, and QRectF::intersects is false for such a rectangle, so grow
// must be above zero. With 0.2 a 3 mm mark becomes a box of 3.4 by 0.4 mm. normalized() allows for
// ends given in either order.
QRectF boxOf(const Segment& s, double grow)
{
    return QRectF(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2))
        .normalized()
        .adjusted(-grow, -grow, grow, grow);
}

QString where(const Segment& s)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2);
}
} // namespace

class tst_PrintSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::initFonts();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            TAVORI_SKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
    }

    // Each card's texts where its own print puts them, moved to its place on
    // an A4 landscape sheet whose origin is the paper's corner.
    void cardsAtTheirPlaces()
    {
        Sheet sheet;
        QCOMPARE(test::pdfPageSize(sheet.pdf), QStringLiteral("842 x 595"));
        using namespace SheetLayout;
        // A single card's coordinates start 5 mm left of and above its cut, so these offsets turn
        // them into sheet coordinates. An x of 5.5 is thus 0.5 mm inside the cut, while a y of 0
        // is 5 mm above it. On the front, 120 mm high, the cut ends at 125, so the seal line at
        // 126 lies 1 mm below the frame.
        const double fx = FrontCutLeft - 5;
        const double fy = FrontCutTop - 5;
        const double rx = RearCutLeft - 5;
        const double ry = RearCutTop - 5;
        struct Expected
        {
            const char* word;
            double x, y;
        };
        // Tops as the single-card prints place them (title 5.5 + 2, index band, seal lines).
        const Expected expected[] = {
            {"SheetTitle", fx + 5.5, fy + 7.5},  {"Track01", fx + 5.5, fy + 25.5},
            {"SPINE", fx + 5.5, fy + 0},         {"SPINE", fx + 5.5, fy + 126},
            {"SheetTitle", rx + 5.5, ry + 13.5}, {"Track01", rx + 5.5, ry + 31.5},
            {"SPINE", rx + 5.5, ry + 0},         {"SPINE", rx + 5.5, ry + 5.5},
            {"SPINE", rx + 5.5, ry + 149.5},     {"SPINE", rx + 5.5, ry + 156},
        };
        const QList<test::PdfWord> words = test::pdfWords(sheet.pdf);
        for (const Expected& e : expected) {
            // SPINE is expected at six places, so any word with the right text and position will
            // do; taking the first match by text would test only one of them.
            bool found = false;
            for (const test::PdfWord& w : words) {
                found = found || (w.text == QLatin1String(e.word) && qAbs(w.xMin - e.x) < 0.5 &&
                                  qAbs(w.yMin - e.y) < 0.6);
            }
            QVERIFY2(found,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(e.word).arg(e.x).arg(e.y)));
        }
        // The note under the cards names the file and the day.
        const test::PdfWord file = test::pdfWord(sheet.pdf, QStringLiteral("summer.cdb"));
        QVERIFY2(qAbs(file.xMin - NoteLeft) < 0.5 && qAbs(file.yMin - NoteTop) < 0.6,
                 qPrintable(QStringLiteral("%1, %2").arg(file.xMin).arg(file.yMin)));
        QVERIFY(test::pdfText(sheet.pdf).contains(QStringLiteral("2026-12-20")));
    }

    // The frames at true size: their lines along the cuts on the raster.
    void framesAtTrueSize()
    {
        Sheet sheet;
        // The page comes out at 842 / 72 × 254 ≈ 2970 by 595 / 72 × 254 ≈ 2099 pixels, hence the
        // tolerance of one pixel below.
        const QImage page = test::rasterisePdf(sheet.pdf, 254);
        // 842 x 595 pt.
        QVERIFY2(qAbs(page.width() - 2970) <= 1 && qAbs(page.height() - 2100) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
        for (const QRectF& cut : {SheetLayout::frontCut(), SheetLayout::rearCut()}) {
            // Sampled well away from the corners, where the adjoining side of the frame could
            // supply the dark pixel. On the 120 mm front this means 36, 60 and 84 mm along each
            // side.
            for (double t : {0.3, 0.5, 0.7}) {
                const double x = cut.left() + t * cut.width();
                const double y = cut.top() + t * cut.height();
                QVERIFY2(darkestNear(page, x, cut.top()) < 128, qPrintable(QString::number(x)));
                QVERIFY(darkestNear(page, x, cut.bottom()) < 128);
                QVERIFY(darkestNear(page, cut.left(), y) < 128);
                QVERIFY(darkestNear(page, cut.right(), y) < 128);
            }
        }
        // Plain numbers, since the raster checks above take their places from the same rectangles
        // and would move along with a wrong size.
        QCOMPARE(SheetLayout::frontCut().size(), QSizeF(120, 120));
        QCOMPARE(SheetLayout::rearCut().size(), QSizeF(117, 150));
    }

    // Crop marks 3 mm long, 2 mm off the cut, at every corner; fold marks at
    // both spine folds, dashed.
    void marksOnTheRaster()
    {
        Sheet sheet;
        const QImage page = test::rasterisePdf(sheet.pdf, 254);
        const std::vector<Segment> crops = SheetLayout::cropMarks();
        // Two cards, four corners each, two marks to a corner.
        QCOMPARE(crops.size(), size_t(16));
        for (const Segment& s : crops) {
            // The sum equals the length only for a horizontal or vertical mark, which crop marks
            // are.
            QCOMPARE(qAbs(s.x2 - s.x1) + qAbs(s.y2 - s.y1), 3.0);
            for (double t : {0.1, 0.5, 0.9}) {
                const double x = s.x1 + t * (s.x2 - s.x1);
                const double y = s.y1 + t * (s.y2 - s.y1);
                QVERIFY2(darkestNear(page, x, y) < 200, qPrintable(where(s)));
            }
            // White where the mark stops short of the cut and past its far end.
            const double dx = (s.x2 - s.x1) / 3;
            const double dy = (s.y2 - s.y1) / 3;
            // dx and dy make a step of 1 mm from the first end towards the second. The first end
            // is the one near the cut, so one step back lands in the middle of the 2 mm gap; the
            // next check looks 0.5 mm beyond the far end.
            QVERIFY2(gray(page, s.x1 - dx, s.y1 - dy) > 250, qPrintable(where(s)));
            QVERIFY2(gray(page, s.x2 + 0.5 * dx, s.y2 + 0.5 * dy) > 250, qPrintable(where(s)));
        }
        const QRectF rear = SheetLayout::rearCut();
        const std::vector<Segment> folds = SheetLayout::foldMarks();
        QCOMPARE(folds.size(), size_t(4));
        for (const Segment& s : folds) {
            QVERIFY(s.y1 == rear.top() + 6 || s.y1 == rear.bottom() - 6);
            int dark = 0;
            int light = 0;
            // Steps one pixel, 0.1 mm, at a time along the fold and counts each sample as dark or
            // light.
            for (double x = std::min(s.x1, s.x2) + 0.05; x < std::max(s.x1, s.x2); x += 0.1)
                (darkestNear(page, x, s.y1, 0.1) < 200 ? dark : light)++;
            // Both counts are needed: a solid line would leave light at 0, a missing one would
            // leave dark at 0.
            QVERIFY2(dark > 10 && light > 3, qPrintable(where(s)));
        }
    }

    // No text of either card, the seal lines outside the frames included,
    // touches a mark, and everything lies where A4 and Letter printers print.
    void nothingOverlaps_data()
    {
        QTest::addColumn<int>("standardSize");
        QTest::newRow("9 pt seal lines") << 9;
        QTest::newRow("14 pt seal lines") << 14;
    }
    void nothingOverlaps()
    {
        QFETCH(int, standardSize);
        Sheet sheet(standardSize);
        std::vector<Segment> marks = SheetLayout::cropMarks();
        for (const Segment& s : SheetLayout::foldMarks())
            marks.push_back(s);
        const QList<test::PdfWord> words = test::pdfWords(sheet.pdf);
        // With no words extracted the loop below would pass without checking anything.
        QVERIFY(words.size() > 10);
        for (const test::PdfWord& w : words) {
            const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
            for (const Segment& s : marks)
                QVERIFY2(!box.intersects(boxOf(s, 0.2)),
                         qPrintable(w.text + QStringLiteral(" touches ") + where(s)));
        }

        const QImage page = test::rasterisePdf(sheet.pdf, 254);
        QRect inked;
        for (int y = 0; y < page.height(); ++y) {
            // Reading the line as QRgb requires 32-bit pixels from rasterisePdf.
            const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(line[x]) < 250)
                    inked |= QRect(x, y, 1, 1);
            }
        }
        const double safe = SheetLayout::SafeMargin * PxPerMm;
        QVERIFY2(inked.left() >= safe && inked.top() >= safe,
                 qPrintable(QStringLiteral("%1, %2").arg(inked.left()).arg(inked.top())));
        // Letter landscape is narrower than A4 and A4 is lower than Letter, so the right limit
        // comes from Letter's width and the bottom limit from the A4 sheet's height. Ink within
        // both prints on either paper.
        QVERIFY2(inked.right() <= (SheetLayout::LetterWidth - SheetLayout::SafeMargin) * PxPerMm,
                 qPrintable(QString::number(inked.right())));
        QVERIFY2(inked.bottom() <= (SheetLayout::PaperHeight - SheetLayout::SafeMargin) * PxPerMm,
                 qPrintable(QString::number(inked.bottom())));
    }

    // The batch mode writes the sheet; --sheet goes only with --pdf and takes no --side.
    void batchMode_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::newRow("sheet") << QStringList{"--pdf", "OUT", "--sheet"} << 0;
        QTest::newRow("sheet without picture")
            << QStringList{"--pdf", "OUT", "--sheet", "--no-picture"} << 0;
        // Status 2 stands for a refused combination of options; such a run must also leave no
        // output file.
        QTest::newRow("with a side") << QStringList{"--pdf", "OUT", "--sheet", "--side", "B"} << 2;
        QTest::newRow("with png") << QStringList{"--png", "OUT", "--sheet"} << 2;
        QTest::newRow("alone") << QStringList{"--sheet"} << 2;
    }
    void batchMode()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QTemporaryDir dir;
        LabelDocument doc = test::newLabel();
        doc.strTitle = QStringLiteral("BatchSheet");
        const QString label = test::writeLabelFile(doc, dir.path(), QStringLiteral("b.cdb"));
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        // The rows are built before the temporary directory exists, so they carry OUT as a
        // placeholder. The match is case-sensitive and leaves the lower-case options alone.
        options.replaceInStrings(QStringLiteral("OUT"), out);
        const test::ProcessResult r = test::runTavori(options << label, dir.path());
        QCOMPARE(r.exitCode, status);
        QCOMPARE(QFile::exists(out), status == 0);
        if (status == 0) {
            QCOMPARE(test::pdfPageSize(out), QStringLiteral("842 x 595"));
            QCOMPARE(test::pdfText(out).count(QStringLiteral("BatchSheet")), 2);
        }
    }
};

QTEST_MAIN(tst_PrintSheet)
#include "tst_PrintSheet.moc"
