/*
 * Qt Test cases that build the preview elements on an unshown widget or inside a CardView and
 * check place, stacking, drawing and clicks. Places go in as millimetres, and the tests turn them
 * into pixels by the logical DPI wherever they look at a screen position. Drawing is judged from
 * grabbed images: darkPixels counts ink in a chosen area, so what counts is where ink falls, not
 * exact glyph shapes. The slots ending in _data supply the rows for the test of the same name,
 * which fetches them column by column. Each test builds its own widgets, so no state passes
 * between them.
 */
#include "render/CardView.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"
#include "support/CardImages.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace tavori;

namespace {
// Counts the pixels with a grey value below 128. QRect's bottom() and right() are the last row and
// column inside the area, hence the <= in both loops. The area must lie within the image, because
// QImage::pixel has no valid answer outside it.
int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}
} // namespace

class tst_PreviewElements : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the font set-up is done before an element
    // asks for a font or draws with one.
    void initTestCase() { test::initFonts(); }

    // Every element is a widget named as the program names it, in its design
    // place and state.
    void designState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<double>>("place"); // left top width height
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("txtT") << "txtT" << QList<double>{63.5, 0, 4.2, 7.1} << true << "";
        QTest::newRow("txtTC") << "txtTC" << QList<double>{65.6, 67.7, 4.2, 7.1} << false << "";
        QTest::newRow("txtTR") << "txtTR" << QList<double>{72.0, 0, 4.2, 7.1} << false << "";
        QTest::newRow("txtA") << "txtA" << QList<double>{76.2, 0, 4.2, 7.1} << true << "";
        QTest::newRow("txtAC") << "txtAC" << QList<double>{84.7, 0, 4.2, 7.1} << false << "";
        QTest::newRow("txtAR") << "txtAR" << QList<double>{93.1, 0, 4.2, 7.1} << false << "";
        QTest::newRow("Picture1") << "Picture1" << QList<double>{2.1, 84.7, 115, 39} << true << "";
        QTest::newRow("lblDamy") << "lblDamy" << QList<double>{103.7, 0, 6.6, 6.6} << true << "";
        QTest::newRow("Label1") << "Label1" << QList<double>{25.4, 2.1, 15.1, 4.5} << true
                                << "Label1";
        QTest::newRow("Label2") << "Label2" << QList<double>{42.3, 2.1, 15.1, 4.5} << true
                                << "Label2";
        QTest::newRow("Label3") << "Label3" << QList<double>{23.3, 8.5, 17.2, 4.5} << true
                                << "Label3";
        QTest::newRow("Label4") << "Label4" << QList<double>{42.3, 8.5, 15.1, 4.5} << true
                                << "Label4";
    }
    void designState()
    {
        QFETCH(QString, name);
        QFETCH(QList<double>, place);
        QFETCH(bool, shown);
        QFETCH(QString, caption);
        QWidget client;
        const PreviewElements e = PreviewElements::create(&client);
        // Finding the element through its parent proves two things at once: it is a child of the
        // client, and its object name is the expected one.
        auto* element = client.findChild<PreviewElement*>(name);
        QVERIFY(element);
        QCOMPARE((QList<double>{element->leftMm(), element->topMm(), element->widthMm(),
                                element->heightMm()}),
                 place);
        // The client is not shown here, so isVisible() would be false for all its children.
        // isHidden() reports the element's own state instead.
        QCOMPARE(!element->isHidden(), shown);
        // At 96 dpi this is about 3.78 pixels per mm, so txtT at 63.5 mm must stand at x = 240.
        const double ppm = client.logicalDpiX() / 25.4;
        QCOMPARE(element->x(), int(std::lround(place[0] * ppm)));
        QCOMPARE(element->y(), int(std::lround(place[1] * ppm)));
        // The caption column counts only for rows whose element is a label; for the others the
        // cast gives null and the check is skipped.
        if (auto* label = qobject_cast<PreviewLabel*>(element))
            QCOMPARE(label->caption(), caption);
        if (auto* text = qobject_cast<PreviewText*>(element))
            QCOMPARE(text->backColor(), qint32(0x00FFFFFF));
    }

    void designAlignmentsAndLines()
    {
        QWidget client;
        const PreviewElements e = PreviewElements::create(&client);
        QCOMPARE(e.txtT->textAlignment(), Qt::AlignLeft);
        QCOMPARE(e.txtTC->textAlignment(), Qt::AlignHCenter);
        QCOMPARE(e.txtTR->textAlignment(), Qt::AlignRight);
        QCOMPARE(e.txtA->textAlignment(), Qt::AlignLeft);
        QCOMPARE(e.txtAC->textAlignment(), Qt::AlignHCenter);
        QCOMPARE(e.txtAR->textAlignment(), Qt::AlignRight);
        // Line5 runs from right to left, 8.5 to 0, and is expected back in that order: the ends
        // are kept as given and not sorted.
        const QList<QList<double>> ends{{0, 72.0, 8.5, 72.0}, {0, 74.1, 8.5, 74.1},
                                        {0, 76.2, 8.5, 76.2}, {0, 78.3, 8.5, 78.3},
                                        {8.5, 80.4, 0, 80.4}, {0, 82.5, 8.5, 82.5}};
        for (int i = 0; i < 6; ++i) {
            const PreviewLine* line = e.lines()[std::size_t(i)];
            QCOMPARE(line->objectName(), QStringLiteral("Line%1").arg(i + 1));
            QCOMPARE((QList<double>{line->X1(), line->Y1(), line->X2(), line->Y2()}), ends[i]);
            // Style 3 is the dotted one, see lineStyles_data.
            QCOMPARE(line->borderStyle(), 3);
            QVERIFY(!line->isHidden());
        }
    }

    // Lines and labels lie beneath the boxes and the picture: what overlaps
    // shows the box.
    void linesLieBeneathBoxes()
    {
        CardView client;
        client.resize(500, 500);
        const PreviewElements& e = client.elements();
        // The line crosses the full 100 mm at y = 20. The label covers all of it, the text box x =
        // 20 to 50 and the picture x = 60 to 90, so the probes at 30, 70 and 5 mm each meet a
        // different cover.
        e.Line1->setEnds(0, 20, 100, 20);
        e.Line1->setBorderStyle(1);
        e.Label1->placeMm(0, 15, 100, 10);
        e.Label1->setCaption(QString());
        e.txtA->placeMm(20, 10, 30, 30);
        e.Picture1->placeMm(60, 10, 30, 30);
        client.show();
        const QImage shot = client.grab().toImage();
        const int y = e.Line1->y();
        // Reads the shot taken above, which does not follow later changes. After the label is
        // hidden a new grab is therefore needed.
        const auto darkAt = [&](double xMm) {
            return qGray(shot.pixel(int(xMm * e.txtA->pixelsPerMm()), y)) < 128;
        };
        QVERIFY(!darkAt(30)); // under the text box
        QVERIFY(!darkAt(70)); // under the picture
        QVERIFY(!darkAt(5));  // under the label
        // With the label gone the same spot must turn dark. Without this step the three checks
        // above would also pass if the line were not drawn at all.
        e.Label1->hide();
        QVERIFY(qGray(client.grab().toImage().pixel(int(5 * e.txtA->pixelsPerMm()), y)) < 128);
    }

    void lineStyles_data()
    {
        QTest::addColumn<int>("style");
        // Both limits are inclusive and give the share of dark pixels along the line, so the
        // transparent style must leave no dark pixel.
        QTest::addColumn<int>("minPercent");
        QTest::addColumn<int>("maxPercent");
        QTest::newRow("0 transparent") << 0 << 0 << 0;
        QTest::newRow("1 solid") << 1 << 97 << 100;
        QTest::newRow("2 dashed") << 2 << 50 << 90;
        QTest::newRow("3 dotted") << 3 << 30 << 60;
        QTest::newRow("4 dash-dot") << 4 << 40 << 80;
        QTest::newRow("5 dash-dot-dot") << 5 << 35 << 75;
    }
    void lineStyles()
    {
        QFETCH(int, style);
        QFETCH(int, minPercent);
        QFETCH(int, maxPercent);
        QWidget client;
        PreviewLine line(&client);
        // 120 mm is about 454 pixels at 96 dpi, long enough for the dash pattern to repeat many
        // times and for the share to settle.
        line.setEnds(2, 5, 122, 5);
        QVERIFY(line.setBorderStyle(style));
        const QImage shot = test::grabElement(line);
        const QRect row(0, 0, line.width(), 1);
        // Integer division rounds down: 453 dark pixels of 454 give 99, which still counts as
        // solid.
        const int percent = darkPixels(shot, row) * 100 / row.width();
        QVERIFY2(percent >= minPercent && percent <= maxPercent,
                 qPrintable(QString::number(percent)));
        // A vertical line covers its own column and nothing else.
        line.setEnds(5, 2, 5, 12);
        QCOMPARE(line.width(), 1);
    }

    void refusedSettings()
    {
        QWidget client;
        PreviewLine line(&client);
        QVERIFY(line.setBorderStyle(2));
        QVERIFY(!line.setBorderStyle(-1));
        QVERIFY(!line.setBorderStyle(7));
        // A refused style returns false and leaves the last accepted one in force.
        QCOMPARE(line.borderStyle(), 2);
        QVERIFY(!line.setX1(qQNaN()));
        QVERIFY(!line.setY2(1e9));

        PreviewTextBox box(Qt::AlignLeft, &client);
        box.placeMm(1, 2, 3, 4);
        // Sizes may be zero but not negative, while a position may be negative, as the accepted
        // top of -3 shows. NaN and infinity are refused for positions.
        QVERIFY(!box.setHeightMm(-0.5));
        QVERIFY(!box.setWidthMm(-1));
        QVERIFY(!box.setTopMm(qInf()));
        QVERIFY(!box.setLeftMm(qQNaN()));
        // Compares the whole place, so a refused setter must not have disturbed the other three
        // values either.
        QCOMPARE((QList<double>{box.leftMm(), box.topMm(), box.widthMm(), box.heightMm()}),
                 (QList<double>{1, 2, 3, 4}));
        QVERIFY(box.setHeightMm(0));
        QVERIFY(box.setTopMm(-3));

        QVERIFY(box.setFontName(QStringLiteral("ＭＳ 明朝")));
        QVERIFY(!box.setFontName(QStringLiteral("No Such Font 123")));
        QVERIFY(!box.setFontName(QString()));
        QCOMPARE(box.fontName(), QStringLiteral("ＭＳ 明朝"));
        QVERIFY(box.setFontSize(12));
        QVERIFY(!box.setFontSize(0));
        QVERIFY(!box.setFontSize(-4));
        QCOMPARE(box.fontSize(), 12.0);
        // fontName() gives back the name that was set, while the font used for drawing resolves to
        // the same family as IPAMincho.
        QCOMPARE(test::drawnFamily(box.shownFont()),
                 test::drawnFamily(QFont(QStringLiteral("IPAMincho"))));
    }

    // A text box shows each CR LF line as a line, in its own alignment.
    void textBoxLinesAndAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::newRow("left") << int(Qt::AlignLeft);
        QTest::newRow("centred") << int(Qt::AlignHCenter);
        QTest::newRow("right") << int(Qt::AlignRight);
    }
    void textBoxLinesAndAlignment()
    {
        QFETCH(int, alignment);
        QWidget client;
        client.resize(600, 300);
        PreviewTextBox box(Qt::Alignment(alignment), &client);
        box.placeMm(0, 0, 120, 30);
        box.setFontSize(12);
        // Solid squares leave plenty of dark pixels in each line and a clear light gap between the
        // lines. The text must come back with its CR LF intact.
        box.setText(QStringLiteral("■■\r\n■■"));
        QCOMPARE(box.text(), QStringLiteral("■■\r\n■■"));
        client.show();
        const QImage shot = test::grabElement(box);
        const int third = shot.width() / 3;
        const int h = shot.height();
        const int left = darkPixels(shot, QRect(0, 0, third, h));
        const int middle = darkPixels(shot, QRect(third, 0, third, h));
        // The last third takes the remainder of the division: a width of 454 gives 151, 151 and
        // 152 columns, so no column goes unchecked.
        const int right = darkPixels(shot, QRect(2 * third, 0, shot.width() - 2 * third, h));
        QCOMPARE(left > 0, alignment == Qt::AlignLeft);
        QCOMPARE(middle > 0, alignment == Qt::AlignHCenter);
        QCOMPARE(right > 0, alignment == Qt::AlignRight);
        // Two lines: dark rows, then a gap, then dark rows again.
        QList<bool> rows;
        for (int y = 0; y < h; ++y)
            rows.append(darkPixels(shot, QRect(0, y, shot.width(), 1)) > 0);
        int bands = 0;
        // A band starts at a dark row with a light one above it. Light, dark, dark, light, dark
        // gives 2. The test for y == 0 also keeps rows[-1] from being read.
        for (int y = 0; y < h; ++y)
            bands += rows[y] && (y == 0 || !rows[y - 1]);
        QCOMPARE(bands, 2);
    }

    // The picture shows unscaled from its top-left corner, cut off at the box.
    void pictureUnscaledAndClipped()
    {
        QWidget client;
        client.resize(800, 400);
        PreviewPicture picture(&client);
        picture.placeMm(0, 0, 115, 39);
        // Far wider than the box, about 435 pixels at 96 dpi, and far lower than its 39 mm, so
        // both cutting off and leaving blank are put to the test.
        QImage image(2000, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        picture.setPicture(image);
        client.show();
        const QImage shot = test::grabElement(picture);
        QCOMPARE(shot.size(), picture.size());
        QCOMPARE(shot.pixelColor(shot.width() - 1, 0), QColor(Qt::black));
        // The image fills rows 0 to 9. A white row 10 shows that it was not stretched down to fill
        // the box.
        QCOMPARE(shot.pixelColor(0, 10), QColor(Qt::white));
        // Setting a picture must not resize the box to fit it.
        QCOMPARE(picture.widthMm(), 115.0);
    }

    // A click reaches the uppermost shown element under it; a line lets it
    // through to what lies beneath, a hidden element is not there at all.
    void clicks()
    {
        CardView client;
        client.resize(500, 500);
        const PreviewElements& e = client.elements();
        client.show();
        // The list's type is spelled out because the three pointers have different types and would
        // not deduce to a common one.
        for (PreviewElement* element :
             std::initializer_list<PreviewElement*>{e.txtT, e.Label3, e.Picture1}) {
            QSignalSpy spy(element, &PreviewElement::clicked);
            // The click goes to the card view, not to the element, so the view itself has to find
            // the element at that point. The spy is new in each round and must count exactly one
            // signal.
            QTest::mouseClick(&client, Qt::LeftButton, {},
                              element->geometry().topLeft() + QPoint(2, 2));
            QCOMPARE(spy.size(), 1);
        }
        e.Line1->setEnds(0, 20, 100, 20);
        e.txtA->placeMm(10, 15, 30, 10);
        QSignalSpy underLine(e.txtA, &PreviewElement::clicked);
        QTest::mouseClick(&client, Qt::LeftButton, {}, QPoint(e.txtA->x() + 5, e.Line1->y()));
        QCOMPARE(underLine.size(), 1);
        e.txtA->hide();
        // A hidden widget keeps its geometry, so x() still gives the same point. The line runs
        // through it, yet nothing may be found there.
        QVERIFY(!client.elementAt(QPoint(e.txtA->x() + 5, e.Line1->y())));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_PreviewElements)
#include "tst_PreviewElements.moc"
