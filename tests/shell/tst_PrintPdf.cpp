/*
 * Checks the PDF output of label cards by reading the finished file back. One group of tests fills
 * a LabelDocument, a RunState and a PreviewPicture and hands them to printCardPdf directly; the
 * other writes a label file and runs the program on it with --pdf, judging exit code, error text
 * and output. The results are read with poppler's tools as words with positions in millimetres,
 * image and font lists, or a rasterised page. Tests that print make their own temporary directory,
 * so they share no files; only the font set-up in initTestCase has to come first.
 */
#include "document/LabelDocument.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "render/PreviewPicture.h"
#include "render/PrintSurface.h"
#include "shell/PdfMode.h"
#include "support/LabelFixtures.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {
// Counts the images in a PDF as the rows of the pdfimages listing less its two heading lines. A
// PDF without images leaves just the headings, giving 0. If the tool yields no output at all the
// result is -2, which no expected count equals, so a failed listing cannot pass for a PDF without
// images.
int imageCount(const QString& pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    list.waitForFinished(60000);
    return int(QString::fromUtf8(list.readAllStandardOutput())
                   .split('\n', Qt::SkipEmptyParts)
                   .size()) -
           2;
}

// A label with every element in use, written where the program can read it.
QString writeFullLabel(const QString& dir, qint16 borderStyle = 3)
{
    // The file name is fixed, so two calls with the same directory name the same file.
    // batchModeFailures calls this twice and has to run the program on the first label before it
    // writes the second.
    LabelDocument doc = test::newLabel();
    doc.strTitle = QStringLiteral("夏のアルバム\r\nSUMMER");
    doc.intTitleAlign = 1;
    doc.strIndex = QStringLiteral("01 Opening\r\n02 海へ\r\n03 Ending");
    doc.strRear = QStringLiteral("SUMMER-ALBUM");
    // The seal count and strRear together decide how often SUMMER-ALBUM is expected: batchMode
    // looks for two on the front and four on the rear, so changing either value here means
    // changing its table.
    doc.intSealCount = 2;
    doc.lngTitleBackColor = 0xC0E0FF;
    doc.intBorderStyle = borderStyle;
    return test::writeLabelFile(doc, dir, QStringLiteral("full.cdb"));
}
} // namespace

// Qt Test runs the private slots in order of declaration and calls a test once for each row of the
// slot named after it with _data. QFETCH finds a column by its name and type, so a column and the
// variable fetched from it must be changed together.
class tst_PrintPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // initTestCase runs before the tests, so the fonts are set up before a card is printed in
        // this process. If it fails or skips, Qt Test runs none of the test functions.
        test::initFonts();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            TAVORI_SKIP("pdftotext (poppler-utils) is not installed");
    }

    // The first lines of title and index, the seal lines and the spine titles
    // at their millimetre places on an A4 page whose origin is its corner.
    void placesOnThePage_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("titleAlign");
        QTest::addColumn<int>("indexAlign");
        // The title tops contain the 2 mm that the test sets in sngTitlePos. In front layout 1 the
        // band starts at 5.5, so the first line is expected at 7.5. Another sngTitlePos would
        // shift this column in all four rows.
        QTest::addColumn<double>("titleTop");
        QTest::addColumn<double>("indexTop");
        // Compared by index with the words in the order pdfWords returns them, without sorting, so
        // the values must be listed in that order.
        QTest::addColumn<QList<double>>("spineTops"); // every line of strRear, top to bottom
        QTest::newRow("front, left") << "A" << 1 << 0 << 0 << 7.5 << 25.5 << QList<double>{0, 126};
        QTest::newRow("front layout 3, centred and right")
            << "A" << 3 << 1 << 2 << 106.5 << 45.5 << QList<double>{0, 126};
        QTest::newRow("rear, left")
            << "B" << 1 << 0 << 0 << 13.5 << 31.5 << QList<double>{0, 5.5, 149.5, 156};
        QTest::newRow("rear layout 2, right and centred")
            << "B" << 2 << 2 << 1 << 13.5 << 71.5 << QList<double>{0, 5.5, 149.5, 156};
    }

    void placesOnThePage()
    {
        QFETCH(QString, side);
        QFETCH(int, layout);
        QFETCH(int, titleAlign);
        QFETCH(int, indexAlign);
        QFETCH(double, titleTop);
        QFETCH(double, indexTop);
        QFETCH(QList<double>, spineTops);

        LabelDocument doc;
        RunState state;
        // NewDocument comes first so that nothing it writes to the document or the state can
        // replace the values under test set below.
        NewDocument(doc, state);
        state.strSide = side;
        doc.intLayout = qint16(layout);
        doc.strTitle = QStringLiteral("表題テスト\r\nSecondTitleLine");
        doc.intTitleAlign = qint16(titleAlign);
        // Not zero, so that a title printed at the very top of its band, with the offset ignored,
        // misses the expected top by 2 mm against a tolerance of 0.5.
        doc.sngTitlePos = 2;
        doc.strIndex = QStringLiteral("Track01\r\nTrack02");
        doc.intIndexAlign = qint16(indexAlign);
        doc.strRear = QStringLiteral("SPINE");
        doc.intSealCount = 2;
        PreviewPicture picture;
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        printCardPdf(doc, state, picture, out);

        // A4 in whole PostScript points: 210 mm is 595.3 points and 297 mm is 841.9.
        QCOMPARE(test::pdfPageSize(out), QStringLiteral("595 x 842"));
        const QList<test::PdfWord> words = test::pdfWords(out);
        // pdftotext may take a Japanese line as one word or as several.
        auto find = [&](const QString& text) {
            // The first word containing the text wins. If none does, an empty PdfWord comes back,
            // and checkLine reports its empty text as a line not found.
            for (const test::PdfWord& w : words) {
                if (w.text.contains(text))
                    return w;
            }
            return test::PdfWord{};
        };
        // A line of the column is placed at 5.5 plus whole millimetres: left at
        // 5.5, centred on 63.5 and right-aligned to 121.5 within half a millimetre.
        auto checkLine = [](const test::PdfWord& first, const test::PdfWord& last, int align,
                            double top) {
            QVERIFY2(!first.text.isEmpty(), "line not found");
            QVERIFY2(qAbs(first.yMin - top) < 0.5, qPrintable(QString::number(first.yMin)));
            const double offset = first.xMin - 5.5;
            QVERIFY2(qAbs(offset - std::round(offset)) < 0.05, qPrintable(QString::number(offset)));
            // Distances from the wanted place for left, centred and right, in the order of the
            // align values 0, 1 and 2, so that align can serve as the index.
            const double wanted[] = {first.xMin - 5.5, (first.xMin + last.xMax) / 2 - 63.5,
                                     last.xMax - 121.5};
            QVERIFY2(qAbs(wanted[align]) <= 0.5, qPrintable(QString::number(wanted[align])));
        };
        checkLine(find(QStringLiteral("表題")), find(QStringLiteral("テスト")), titleAlign,
                  titleTop);
        checkLine(find(QStringLiteral("Track01")), find(QStringLiteral("Track01")), indexAlign,
                  indexTop);
        // The second line lies one line lower and is placed by its own width.
        const test::PdfWord second = find(QStringLiteral("SecondTitleLine"));
        // A window of 3 to 6 mm is enough to tell the next line from one printed over the first or
        // two lines down, without fixing the exact line height.
        QVERIFY(second.yMin > titleTop + 3 && second.yMin < titleTop + 6);

        QList<double> tops;
        for (const test::PdfWord& w : words) {
            if (w.text == QLatin1String("SPINE")) {
                QVERIFY(qAbs(w.xMin - 5.5) < 0.5);
                tops.append(w.yMin);
            }
        }
        // The sizes must be compared before the loop, which indexes spineTops by the length of
        // tops. QCOMPARE returns from the test on a mismatch, so the loop never reads past the
        // end.
        QCOMPARE(tops.size(), spineTops.size());
        for (qsizetype i = 0; i < tops.size(); ++i)
            QVERIFY2(qAbs(tops[i] - spineTops[i]) < 0.5, qPrintable(QString::number(tops[i])));
    }

    // Fonts go into the file, so that the card prints the same anywhere, and
    // Japanese text can be taken back out of it.
    void fontsEmbeddedAndTextExtractable()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.strTitle = QStringLiteral("ｱﾙﾊﾞﾑ 表題");
        // A font for the title alone, so that the PDF has to carry a second font beside the one
        // used for the index.
        doc.strTitleFont = QStringLiteral("ＭＳ 明朝");
        doc.strIndex = QStringLiteral("一曲目");
        PreviewPicture picture;
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        printCardPdf(doc, state, picture, out);

        const QString extracted = test::pdfText(out);
        QVERIFY2(extracted.contains(QStringLiteral("表題")), qPrintable(extracted));
        QVERIFY(extracted.contains(QStringLiteral("一曲目")));
        // The title uses half-width katakana, and these must come back as half-width. Text
        // converted to the full-width forms on the way would fail here.
        QVERIFY(extracted.contains(QStringLiteral("ｱﾙﾊﾞﾑ")));

        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {out});
        fonts.waitForFinished(60000);
        // pdffonts prints two heading lines before its rows, which mid(2) drops.
        const QStringList rows =
            QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
        QCOMPARE(rows.size(), 2); // IPAPGothic and IPAMincho
        for (const QString& row : rows) {
            const QStringList cols = row.split(' ', Qt::SkipEmptyParts);
            // The embedded flag is found by counting from the end, because a font type such as
            // "CID TrueType" holds a space and shifts the columns counted from the start. The last
            // five fields are emb, sub, uni and the two numbers of the object ID, so emb is at
            // size - 5.
            QVERIFY2(cols.size() > 5 && cols.at(cols.size() - 5) == QLatin1String("yes"),
                     qPrintable(row));
        }
    }

    // The illustration is stretched over its band and kept pixel for pixel.
    void pictureStretchedAndLossless_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("layout");
        // Top edge of the picture band in millimetres from the top of the page; the sample points
        // further down are taken relative to it.
        QTest::addColumn<double>("top");
        QTest::newRow("front layout 1") << "A" << 1 << 85.0;
        QTest::newRow("front layout 2") << "A" << 2 << 25.5;
        QTest::newRow("rear layout 3") << "B" << 3 << 11.5;
    }

    void pictureStretchedAndLossless()
    {
        QFETCH(QString, side);
        QFETCH(int, layout);
        QFETCH(double, top);
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            TAVORI_SKIP("pdfimages or pdftoppm is missing");

        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.strSide = side;
        // Switches the picture on. withoutPictureNoImage loads a picture as well but sets 0 here,
        // so the two tests together show that this value decides, not whether a picture is
        // present.
        state.intWithPicture = -1;
        doc.intLayout = qint16(layout);
        doc.intBorderStyle = 6;
        // Noise that JPEG could not keep exactly, with a blue left half.
        QImage image(64, 32, QImage::Format_RGB32);
        // Red jumps by 37 from one column to the next (160 at x = 32, 197 at x = 33 in the top
        // row), while green stays at 200 across the right half. The raster check can therefore
        // test green near the right edge without knowing which source pixel lands there.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x)
                image.setPixel(x, y,
                               x < 32 ? qRgb(0, 0, 255) : qRgb((x * 37 + y * 11) % 256, 200, 0));
        }
        PreviewPicture picture;
        picture.setPicture(image);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        printCardPdf(doc, state, picture, out);

        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out});
        list.waitForFinished(60000);
        const QStringList rows =
            QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
        // pdfimages lists a soft mask as a row of its own, so exactly one row also means the
        // opaque picture was written without one.
        QCOMPARE(rows.size(), 1);
        const QStringList cols = rows.first().split(' ', Qt::SkipEmptyParts);
        // Fields 3 and 4 are width and height and field 8 is the encoding. The source size of 64
        // by 32 has to survive, so the stretching must be left to the page and not done by
        // resampling the image beforehand.
        QCOMPARE(cols.at(3), QStringLiteral("64"));
        QCOMPARE(cols.at(4), QStringLiteral("32"));
        QVERIFY2(cols.at(8) != QLatin1String("jpeg"), qPrintable(rows.first()));

        // At 254 dots per inch a pixel is 0.1 mm.
        QProcess raster;
        // With -singlefile the tool adds only the extension to the given name and no page number,
        // which is why page.png is loaded afterwards.
        raster.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), out, dir.filePath(QStringLiteral("page"))});
        raster.waitForFinished(60000);
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        // Turns millimetres into a pixel of the raster: 6.3 mm becomes column 63.
        auto at = [&](double xMm, double yMm) {
            return page.pixelColor(int(xMm * 10), int(yMm * 10));
        };
        // Pairs of points 0.3 mm inside and outside pin down the edges of the band: left at about
        // 6, right at about 121, and a height of about 39. The point at x = 60 lies just short of
        // the middle at 63.5, so it is still blue only if the picture is stretched over the full
        // width.
        QCOMPARE(at(6.3, top + 0.3), QColor(0, 0, 255));
        QCOMPARE(at(60, top + 38.7), QColor(0, 0, 255));
        QCOMPARE(at(5.7, top + 10), QColor(Qt::white));
        QCOMPARE(at(30, top - 0.3), QColor(Qt::white));
        QCOMPARE(at(30, top + 39.3), QColor(Qt::white));
        QCOMPARE(at(121.3, top + 10), QColor(Qt::white));
        QVERIFY(at(120.7, top + 10).green() == 200);
    }

    void withoutPictureNoImage()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.intWithPicture = 0;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        PreviewPicture picture;
        picture.setPicture(image);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        printCardPdf(doc, state, picture, out);
        // A search through the raw bytes of the file, so it relies on the entry being written with
        // exactly this spacing.
        QVERIFY(!test::readAll(out).contains("/Subtype /Image"));
    }

    // A print that fails leaves no PDF, and an earlier one as it was.
    void failureWritesNothing()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        // This value makes printCardPdf throw PrintError, the failure the following checks depend
        // on.
        doc.intBorderStyle = 0;
        PreviewPicture picture;
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
        QVERIFY_THROWS_EXCEPTION(PrintError, printCardPdf(doc, state, picture, fresh));
        QVERIFY(!QFile::exists(fresh));

        const QString earlier = dir.filePath(QStringLiteral("earlier.pdf"));
        QVERIFY(test::writeAll(earlier, "earlier"));
        QVERIFY_THROWS_EXCEPTION(PrintError, printCardPdf(doc, state, picture, earlier));
        QCOMPARE(test::readAll(earlier), QByteArray("earlier"));
        // The directory may hold nothing but the earlier file, so a temporary file left behind by
        // the failed print would be noticed too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"earlier.pdf"});

        QVERIFY_THROWS_EXCEPTION(
            PrintError, printCardPdf(doc, state, picture, dir.filePath("no/such/dir/x.pdf")));
    }

    // tavori --pdf runs start-up and ShowSide as the window does, then prints.
    void batchMode_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("spineWord");
        QTest::addColumn<int>("spines");
        QTest::addColumn<int>("images");
        QTest::newRow("front") << QStringList{} << "SUMMER-ALBUM" << 2 << 1;
        QTest::newRow("rear") << QStringList{"--side", "B"} << "SUMMER-ALBUM" << 4 << 1;
        QTest::newRow("front without picture")
            << QStringList{"--no-picture"} << "SUMMER-ALBUM" << 2 << 0;
        QTest::newRow("rear without picture")
            << QStringList{"--side", "B", "--no-picture"} << "SUMMER-ALBUM" << 4 << 0;
    }

    void batchMode()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, spineWord);
        QFETCH(int, spines);
        QFETCH(int, images);
        QTemporaryDir dir;
        const QString label = writeFullLabel(dir.path());
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        const test::ProcessResult r = test::runTavori(QStringList{QStringLiteral("--pdf"), out} +
                                                      options + QStringList{label});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QCOMPARE(test::pdfPageSize(out), QStringLiteral("595 x 842"));
        int found = 0;
        // The whole word has to match, so the title line SUMMER is not counted as a spine.
        for (const test::PdfWord& w : test::pdfWords(out))
            found += w.text == spineWord ? 1 : 0;
        QCOMPARE(found, spines);
        QCOMPARE(imageCount(out), images);
    }

    // A title of one line of 10 MB prints what of it falls on the paper, centred
    // or right-aligned as well as left-aligned, on a card and on a sheet: its
    // start lies tens of metres off the page.
    void hugeTitlePrintsWhateverItsAlignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("centred, card") << 1 << false;
        QTest::newRow("right-aligned, card") << 2 << false;
        QTest::newRow("centred, sheet") << 1 << true;
        QTest::newRow("right-aligned, sheet") << 2 << true;
    }
    void hugeTitlePrintsWhateverItsAlignment()
    {
        QFETCH(int, align);
        QFETCH(bool, sheet);
        QTemporaryDir dir;
        LabelDocument doc = test::newLabel();
        const QString words = QStringLiteral("Midnight Drive 真夜中のドライブ ");
        QString title;
        // The length counts UTF-16 units of two bytes, so half of 10 MB in units makes 10 MB in
        // memory. Reserving the space ahead avoids repeated copying while the title grows.
        title.reserve(10 * 1024 * 1024 / 2 + words.size());
        while (title.size() < 10 * 1024 * 1024 / 2)
            title += words;
        // The right end is a word of its own, so that a right-aligned title shows it.
        title += QStringLiteral("THE-END");
        doc.strTitle = title;
        doc.intTitleAlign = qint16(align);
        // Leaves the title at the top of its band, where the row filter below looks for it.
        doc.sngTitlePos = 0;
        doc.strPicture.clear();
        const QString label = test::writeLabelFile(doc, dir.path(), QStringLiteral("huge.cdb"));
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        QStringList options{QStringLiteral("--pdf"), out};
        if (sheet)
            options << QStringLiteral("--sheet");
        const test::ProcessResult r = test::runTavori(options + QStringList{label});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Layout 1 puts the title band of the front card at 5.5 to 25.5; the
        // sheet places that card 9 mm right and 35 mm down.
        const double dx = sheet ? 9 : 0;
        const double dy = sheet ? 35 : 0;
        int onTheCard = 0;
        bool end = false;
        for (const test::PdfWord& w : test::pdfWords(out)) {
            // Keeps words inside the title band with half a millimetre to spare at either end: 5
            // to 26 on a card, 40 to 61 on a sheet.
            if (w.yMin < dy + 5 || w.yMax > dy + 26)
                continue;
            // Overlapping the card is enough, because words cut by its left or right edge are
            // printed in part and count as well.
            if (w.xMax > dx + 5 && w.xMin < dx + 125)
                ++onTheCard;
            end = end || w.text == QLatin1String("THE-END");
        }
        QVERIFY2(onTheCard >= 4, qPrintable(QString::number(onTheCard)));
        // Holds in both directions: a right-aligned title must show its end, and a centred one
        // must not, as its end lies far off to the right.
        QCOMPARE(end, align == 2);
    }

    void batchModeFailures()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.pdf"));

        test::ProcessResult r = test::runTavori(
            {QStringLiteral("--pdf"), out, dir.filePath(QStringLiteral("missing.cdb"))});
        // The three failures share exit code 1, so the error text is what tells them apart in the
        // later two.
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!QFile::exists(out));

        // intBorderStyle 0 is refused by the print surface.
        const QString refused = writeFullLabel(dir.path(), 0);
        r = test::runTavori({QStringLiteral("--pdf"), out, refused});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("プリンターのエラーです。")),
                 r.err.constData());
        // Also shows that the refused print did not leave a partly written file at the target.
        QVERIFY(!QFile::exists(out));

        const QString label = writeFullLabel(dir.path());
        r = test::runTavori(
            {QStringLiteral("--pdf"), dir.filePath(QStringLiteral("no/dir/out.pdf")), label});
        QCOMPARE(r.exitCode, 1);
        // The card printed; the file is what failed, and the message says so.
        const QString said = QString::fromUtf8(r.err);
        QVERIFY2(said.contains(QStringLiteral("no/dir/out.pdf")), r.err.constData());
        QVERIFY2(!said.contains(QStringLiteral("プリンター")), r.err.constData());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it, and the
// name of that include must follow if this file is renamed.
QTEST_MAIN(tst_PrintPdf)
#include "tst_PrintPdf.moc"
