/*
 * Checks the print surface in two ways: on a surface that records its calls and drawn texts, for
 * settings, refusals and the movement of the print position, and on one that paints on a device,
 * for where the ink lands. Most painting tests share one path: page() makes a blank bitmap, a
 * surface draws on it and is finished with EndDoc, and ink() or single pixels are then compared
 * with the expected place. One test paints into a PDF file instead and reads back its size and
 * text.
 */
#include "platform/FontCatalog.h"
#include "render/PainterPrintSurface.h"
#include "render/RecordingPrintSurface.h"
#include "render/TextLayout.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {
// A page of 10 pixels to the millimetre (254 dots per inch).
QImage page(int widthMm = 60, int heightMm = 40)
{
    // The default 60 by 40 mm gives 600 by 400 pixels. 10000 dots per metre states the same
    // density on the image itself, and the fill is needed because a new QImage starts with
    // undefined contents.
    QImage image(widthMm * 10, heightMm * 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

// The box around every pixel that is not white.
QRect ink(const QImage& image, const QRect& within = {})
{
    // An area passed in must lie inside the image, since pixel() has no valid colour to return
    // beyond its edges.
    const QRect area = within.isNull() ? image.rect() : within;
    // Uniting a null rectangle with a pixel gives just that pixel, so no first-hit case is needed,
    // and a blank area returns a null box that callers test with isNull().
    QRect box;
    // bottom() and right() of a QRect are the last row and column inside it, so both loops include
    // them.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

class tst_PrintSurface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void refusedValuesKeepTheSetting_data()
    {
        // A member name without a branch of its own in the test ends in setCurrentX, so a row for
        // another setter needs a new branch there.
        QTest::addColumn<QString>("member");
        QTest::addColumn<double>("value");
        QTest::newRow("DrawStyle -1") << "DrawStyle" << -1.0;
        QTest::newRow("DrawStyle 7") << "DrawStyle" << 7.0;
        QTest::newRow("ScaleMode 1") << "ScaleMode" << 1.0;
        QTest::newRow("FillStyle -1") << "FillStyle" << -1.0;
        QTest::newRow("FontSize 0") << "FontSize" << 0.0;
        QTest::newRow("FontSize -3") << "FontSize" << -3.0;
        QTest::newRow("CurrentX NaN") << "CurrentX" << qQNaN();
    }

    void refusedValuesKeepTheSetting()
    {
        QFETCH(QString, member);
        QFETCH(double, value);
        RecordingPrintSurface s;
        // Each starting value differs from the refused ones for the same member, so a value that
        // slipped through shows in the comparisons at the end.
        s.setScaleMode(6);
        s.setDrawStyle(2);
        s.setFillStyle(0);
        s.setFontSize(9);
        s.setCurrentX(4);
        // Drops what the setters above recorded, so that anything in the list later comes from the
        // refused call.
        s.calls.clear();
        try {
            if (member == QLatin1String("DrawStyle"))
                s.setDrawStyle(int(value));
            else if (member == QLatin1String("ScaleMode"))
                s.setScaleMode(int(value));
            else if (member == QLatin1String("FillStyle"))
                s.setFillStyle(int(value));
            else if (member == QLatin1String("FontSize"))
                s.setFontSize(value);
            else
                s.setCurrentX(value);
            // Reached only when the setter returned without throwing.
            QFAIL("the value was taken");
        } catch (const PrintError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(s.calls.isEmpty());
        QCOMPARE(s.ScaleMode(), 6);
        QCOMPARE(s.DrawStyle(), 2);
        QCOMPARE(s.FillStyle(), 0);
        QCOMPARE(s.FontSize(), 9.0);
        QCOMPARE(s.CurrentX(), 4.0);
    }

    void fontNamesThroughTheCatalogue()
    {
        RecordingPrintSurface s;
        s.setFontName(QStringLiteral("ＭＳ 明朝")); // substituted by an installed font
        // Both refusals must leave the earlier name in place, and FontName gives back the name
        // asked for, not that of the font standing in for it.
        QVERIFY_THROWS_EXCEPTION(PrintError, s.setFontName(QStringLiteral("No Such Font 4711")));
        QVERIFY_THROWS_EXCEPTION(PrintError, s.setFontName(QString()));
        QCOMPARE(s.FontName(), QStringLiteral("ＭＳ 明朝"));
        s.setFontSize(12);
        s.setFontBold(1);
        QCOMPARE(s.FontName(), QStringLiteral("ＭＳ 明朝")); // one setting leaves the others
        QVERIFY(s.FontBold());
        // 1 and -1 both switch bold on.
        s.setFontBold(-1);
        QVERIFY(s.FontBold());
        s.setFontBold(0);
        QVERIFY(!s.FontBold());
    }

    // CR LF starts a new line at x 0, one line height down; the two forms of
    // Print differ in where they leave the position.
    void printMovesThePosition()
    {
        // The recording surface counts 2 units for a character and 5 for a line: "cde" ends at 3 *
        // 2 = 6, and its line lies at 10 + 5 = 15.
        RecordingPrintSurface s;
        s.setCurrentX(3);
        s.setCurrentY(10);
        s.PrintOn(QStringLiteral("ab\r\ncde"));
        QCOMPARE(s.drawn.size(), 2);
        QCOMPARE(s.drawn[0].x, 3.0);
        QCOMPARE(s.drawn[0].y, 10.0);
        QCOMPARE(s.drawn[1].text, QStringLiteral("cde"));
        QCOMPARE(s.drawn[1].x, 0.0);
        QCOMPARE(s.drawn[1].y, 15.0);
        QCOMPARE(s.CurrentX(), 6.0); // just behind "cde"
        QCOMPARE(s.CurrentY(), 15.0);
        s.PrintOn(QStringLiteral("f"));
        QCOMPARE(s.drawn[2].x, 6.0);
        // "g" follows "f" on the line at 15, then Print ends that line, which gives x 0 and y 20.
        s.Print(QStringLiteral("g"));
        QCOMPARE(s.CurrentX(), 0.0);
        QCOMPARE(s.CurrentY(), 20.0);
        s.Print(QStringLiteral("h\r\n"));
        QCOMPARE(s.CurrentY(), 30.0); // the break inside and the end of the line
        // A lone LF breaks the line while a lone CR is dropped: "a" stands at 30, "bc" at 35.
        s.PrintOn(QStringLiteral("a\nb\rc"));
        QCOMPARE(s.drawn.constLast().text, QStringLiteral("bc"));
        QCOMPARE(s.drawn.constLast().y, 35.0);

        // The widest line counts, here "bcd" with 3 * 2 = 6, and a break at the end adds nothing.
        QCOMPARE(s.TextWidth(QStringLiteral("a\r\nbcd\r\nef")), 6.0);
        QCOMPARE(s.TextWidth(QStringLiteral("abc\r\n")), 6.0);
        QCOMPARE(s.TextWidth(QString()), 0.0);
    }

    // Millimetres on a device of 10 pixels to the millimetre.
    void drawsInMillimetres()
    {
        QImage image = page();
        {
            PainterPrintSurface s(image);
            s.setScaleMode(6);
            // A twip is 1/1440 inch and the page has 254 pixels to the inch, so one pixel is about
            // 5.67 twips.
            QCOMPARE(s.TwipsPerPixelX(), 1440.0 / 254);
            s.Line(5, 5, 55, 5);
            // Red sits in the lowest byte of these colours, the reverse of qRgb, so 0x0000FF must
            // come out as qRgb(255, 0, 0).
            s.setForeColor(0x0000FF);
            // The arguments are two corners, not a corner and a size: the box covers pixels 100 to
            // 200 across and 200 to 300 down, with 150, 250 in its middle.
            s.LineFilledBox(10, 20, 20, 30);
            s.EndDoc();
            QVERIFY_THROWS_EXCEPTION(PrintError, s.Line(0, 0, 1, 1));
        }
        // The area ends at row 99, so the box further down cannot widen the measured line. One
        // pixel of slack allows for pen width and rounding.
        const QRect line = ink(image, QRect(0, 0, 600, 100));
        QVERIFY2(
            qAbs(line.left() - 50) <= 1 && qAbs(line.right() - 550) <= 1 &&
                qAbs(line.center().y() - 50) <= 1,
            qPrintable(
                QStringLiteral("%1 %2 %3").arg(line.left()).arg(line.right()).arg(line.top())));
        QCOMPARE(image.pixel(150, 250), qRgb(255, 0, 0));
        const QRect box = ink(image, QRect(0, 150, 600, 250));
        QVERIFY(qAbs(box.left() - 100) <= 1 && qAbs(box.right() - 200) <= 1);
        QVERIFY(qAbs(box.top() - 200) <= 1 && qAbs(box.bottom() - 300) <= 1);
    }

    void dashedAndHiddenLines()
    {
        QImage image = page();
        {
            PainterPrintSurface s(image);
            s.setScaleMode(6);
            s.setDrawStyle(2);
            s.Line(5, 5, 55, 5);
            // Style 5 draws nothing, so the strip around row 200 must stay blank.
            s.setDrawStyle(5);
            s.Line(5, 20, 55, 20);
            s.EndDoc();
        }
        // Counting stays 10 pixels inside each end of the line, so the paper beyond it is not
        // taken for gaps. Of 480 pixels, 5/8 is 300; a solid line would give 0.
        int gaps = 0;
        for (int x = 60; x < 540; ++x)
            gaps += image.pixel(x, 50) == qRgb(255, 255, 255) ? 1 : 0;
        QVERIFY2(gaps > 100, qPrintable(QString::number(gaps))); // dotted: about 5/8 blank
        QVERIFY(ink(image, QRect(0, 150, 600, 100)).isNull());
    }

    // Text hangs from its top-left corner; its width is the widest line.
    void textFromTheTopLeft()
    {
        QImage image = page();
        double width = 0;
        {
            PainterPrintSurface s(image);
            s.setScaleMode(6);
            s.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
            s.setFontSize(20);
            s.setCurrentX(10);
            s.setCurrentY(10);
            width = s.TextWidth(QStringLiteral("H\r\nHHHH"));
            s.Print(QStringLiteral("HHHH"));
            // 20 pt is 7.06 mm; the line spacing is a little more.
            QVERIFY2(s.CurrentY() > 16.5 && s.CurrentY() < 13 + 10,
                     qPrintable(QString::number(s.CurrentY())));
            s.EndDoc();
        }
        // Measured as the preview measures it.
        QCOMPARE(width, TextLayout(QStringLiteral("ＭＳ Ｐゴシック"), 20, false, false)
                            .widthMm(QStringLiteral("HHHH")));
        const QRect text = ink(image);
        QVERIFY(qAbs(text.left() - 100) <= 10);        // the H's side bearing
        QVERIFY(text.top() > 100 && text.top() < 130); // capitals sit below the line's top
        QVERIFY(qAbs(text.right() - (100 + width * 10)) <= 12);
    }

    // A line of megabytes (a spine title pasted from somewhere) draws only what
    // can reach onto the page: the PDF stays small and starts as the line does.
    void hugeLineDrawsWhatLands()
    {
        QString line;
        // The fixed seed gives the same line in each run. Random letters hold about 4.7 bits each,
        // so 5 million need some 2.9 MB even when compressed, and a line written whole would break
        // the limit of 2000000 bytes below.
        QRandomGenerator random(11);
        for (int i = 0; i < 5000000; ++i)
            line.append(QChar(u'a' + random.bounded(26)));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.pdf"));
        {
            // The writer must be gone before the size is read, so that the PDF is complete on
            // disk.
            QPdfWriter writer(path);
            writer.setResolution(1200);
            PainterPrintSurface s(writer);
            s.setScaleMode(6);
            s.setCurrentX(5.5);
            s.setCurrentY(5.5);
            s.Print(line);
            s.EndDoc();
        }
        const qint64 size = QFileInfo(path).size();
        QVERIFY2(size > 0 && size < 2000000, qPrintable(QString::number(size)));
        QVERIFY(test::pdfText(path).startsWith(line.left(40)));
    }

    void pictureInDevicePixels()
    {
        QImage image = page();
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(0, 0, 255));
        picture.setPixel(1, 0, qRgb(0, 255, 0));
        {
            PainterPrintSurface s(image);
            s.setScaleMode(3);
            // Mode 3 counts in device pixels. The two picture pixels are stretched to 100 each,
            // blue from 100 and green from 200; the samples at 120 and 280 keep clear of the seam,
            // where scaling may blend them.
            s.PaintPicture(picture, 100, 50, 200, 40);
            s.PaintPicture(QImage(), 0, 0, 50, 50); // an empty box prints nothing
            s.EndDoc();
        }
        QCOMPARE(ink(image), QRect(100, 50, 200, 40));
        QCOMPARE(image.pixel(120, 70), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(280, 70), qRgb(0, 255, 0));
    }

    // Nothing reaches the device before EndDoc, so a print that fails part-way
    // sends no half card.
    void nothingPaintedBeforeEndDoc()
    {
        QImage image = page();
        {
            // This surface is destroyed without EndDoc, so its destructor must not send the held
            // drawing either.
            PainterPrintSurface s(image);
            s.setScaleMode(6);
            s.Line(5, 5, 55, 5);
            s.LineFilledBox(10, 10, 20, 20);
            s.Print(QStringLiteral("HHH"));
        }
        QVERIFY(ink(image).isNull());
    }

    void deviceThatCannotPaint()
    {
        QImage none;
        PainterPrintSurface s(none);
        s.setScaleMode(6);
        // Drawing is only held back here, so a null image does no harm yet; the failure comes out
        // in EndDoc, where painting starts.
        s.Line(0, 0, 1, 1);
        QVERIFY_THROWS_EXCEPTION(PrintError, s.EndDoc());
    }
};

// Supplies main() with a GUI application, which fonts need. The moc file is included below because
// the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(tst_PrintSurface)
#include "tst_PrintSurface.moc"
