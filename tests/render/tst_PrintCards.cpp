/*
 * Runs PrintFront and PrintRear against a RecordingPrintSurface and compares what it recorded with
 * what the card should print. The surface keeps two records: calls, one text entry per call in
 * order, and drawn, the pieces of text with their positions. A print sets the scale, draws the
 * frame, writes the spine lines, then the title, the index and the picture, and closes with
 * EndDoc; a failure throws PrintError, and the entries left behind show how far it got. The later
 * tests call linePieces, pieceX and PrintLines directly, for cutting text into lines, placing them
 * and skipping what cannot land on the page.
 */
#include "document/LabelDocument.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "platform/SystemColors.h"
#include "render/LinePrinting.h"
#include "render/PreviewPicture.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "render/RecordingPrintSurface.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tavori;

namespace {
// The font NewDocument leaves in the document. fullLabel does not change it, so it is expected for
// the spine, the title and the index alike.
const QString Font = QStringLiteral("ＭＳ Ｐゴシック");

// A label with every element in use; the recorder makes each character 2 wide.
void fullLabel(LabelDocument& doc, RunState& state)
{
    // Has to come first, since it fills the whole document and the lines below state only what
    // differs.
    NewDocument(doc, state);
    doc.strTitle = QStringLiteral("AB\r\nC");
    doc.intTitleAlign = 1;
    doc.strIndex = QStringLiteral("x\r\ny");
    doc.intIndexAlign = 2;
    doc.strRear = QStringLiteral("Spine");
    doc.intStdBold = 1;
    doc.intSealCount = 2;
    // Four different colours, so that each ForeColor entry tells which element it belongs to.
    doc.lngTitleBackColor = 0x0000FF;
    doc.lngStdColor = 0x112233;
    doc.lngTitleColor = 0x445566;
    doc.lngIndexColor = 0x778899;
    doc.sngTitlePos = 2;
    state.intWithPicture = -1;
}

QStringList commonTail(double T, double I, double P)
{
    // The 'g' format drops trailing zeros, so 85 is written "85" and 25.5 stays "25.5", as in the
    // recorded entries.
    auto n = [](double v) { return QString::number(v, 'g', 10); };
    return {
        QStringLiteral("ForeColor 0x000000FF"),
        QStringLiteral("FillColor 0x000000FF"),
        QStringLiteral("FillStyle 0"),
        QStringLiteral("LineFilledBox 5.5 %1 121.5 %2").arg(n(T), n(T + 20)),
        QStringLiteral("ForeColor 0x00445566"),
        QStringLiteral("CurrentY %1").arg(n(T + 2)),
        QStringLiteral("FontName ") + Font,
        QStringLiteral("FontSize 12"),
        QStringLiteral("FontBold -1"),
        QStringLiteral("FontItalic 0"),
        QStringLiteral("CurrentX 61.5"), // (116 - 4) / 2 = 56
        QStringLiteral("PrintOn \"AB\\r\\n\""),
        QStringLiteral("CurrentX 62.5"),
        QStringLiteral("PrintOn \"C\""),
        QStringLiteral("ForeColor 0x00778899"),
        QStringLiteral("FontBold 0"),
        QStringLiteral("FontItalic 0"),
        QStringLiteral("CurrentY %1").arg(n(I)),
        QStringLiteral("FontName ") + Font,
        QStringLiteral("FontSize 9"),
        QStringLiteral("CurrentX 119.5"), // 116 - 2 = 114
        QStringLiteral("PrintOn \"x\\r\\n\""),
        QStringLiteral("CurrentX 119.5"),
        QStringLiteral("PrintOn \"y\""),
        QStringLiteral("ScaleMode 3"),
        // 56.7 twips per mm at 1.2 twips per pixel: 47.25 pixels per mm.
        QStringLiteral("PaintPicture 0x0 284 %1 5434 1843").arg(n(std::nearbyint(P * 47.25))),
        QStringLiteral("EndDoc"),
    };
}

// Font and colour for the spine lines, set once before the first of them. FontBold is 1 here
// because intStdBold goes through unchanged.
QStringList standardSet()
{
    return {QStringLiteral("FontName ") + Font, QStringLiteral("FontSize 9"),
            QStringLiteral("FontBold 1"), QStringLiteral("FontItalic 0"),
            QStringLiteral("ForeColor 0x00112233")};
}

// One spine line takes three calls, with CurrentY directly before Print. The test variants relies
// on that order.
QStringList spineAt(const QString& y)
{
    return {QStringLiteral("CurrentX 5.5"), QStringLiteral("CurrentY ") + y,
            QStringLiteral("Print \"Spine\"")};
}

// The calls that print the given side.
QStringList printSide(const QString& side, const LabelDocument& doc, const RunState& state,
                      RecordingPrintSurface& surface)
{
    // A new preview box holds no image, hence the 0x0 in the expected PaintPicture entries, but it
    // has a size of 115 by 39 mm, which becomes 5434 by 1843 pixels.
    PreviewPicture picture;
    // Only "A" selects the front; any other value prints the rear.
    if (side == QLatin1String("A"))
        PrintFront(doc, state, surface, picture);
    else
        PrintRear(doc, state, surface, picture);
    // Not reached when the print throws. Tests that expect a failure read surface.calls instead.
    return surface.calls;
}

// Matches a whole entry, unlike indexOf and lastBefore, which match the start of one.
bool contains(const QStringList& calls, const QString& call)
{
    return calls.contains(call);
}

// The last call before `before` that starts with the prefix.
QString lastBefore(const QStringList& calls, const QString& prefix, qsizetype before)
{
    // If `before` is -1, because the entry looked for was not found, the loop does not run and the
    // result is an empty string, which fails the comparison that follows.
    for (qsizetype i = before - 1; i >= 0; --i) {
        if (calls.at(i).startsWith(prefix))
            return calls.at(i);
    }
    return {};
}

// Position of the first entry at or after `from` that starts with the prefix, or -1 if there is
// none.
qsizetype indexOf(const QStringList& calls, const QString& prefix, qsizetype from = 0)
{
    for (qsizetype i = from; i < calls.size(); ++i) {
        if (calls.at(i).startsWith(prefix))
            return i;
    }
    return -1;
}
} // namespace

// Each print test fills its document through NewDocument and then changes just the fields it is
// about, so expected entries for the other fields are that function's defaults.
class tst_PrintCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void frontInOrder()
    {
        LabelDocument doc;
        RunState state;
        fullLabel(doc, state);
        RecordingPrintSurface surface;
        // The frame is a square from 5 to 125 mm. DrawStyle 2 stands for border style 3, since the
        // style asked for is one less than intBorderStyle.
        QStringList expected = {
            QStringLiteral("ScaleMode 6"),    QStringLiteral("DrawStyle 2"),
            QStringLiteral("Line 5 5 125 5"), QStringLiteral("Line 5 125 125 125"),
            QStringLiteral("Line 5 5 5 125"), QStringLiteral("Line 125 5 125 125"),
            QStringLiteral("DrawStyle 0"),
        };
        expected += standardSet();
        // With two seals the spine text is printed above the frame at 0 and below it at 126.
        expected += spineAt(QStringLiteral("0"));
        expected += spineAt(QStringLiteral("126"));
        // The title band starts half a millimetre inside the frame at 5.5 and is 20 mm high, so
        // the index begins at 25.5.
        expected += commonTail(5.5, 25.5, 85);
        // The whole list is compared, so a call that is missing, added or out of order fails the
        // test.
        QCOMPARE(printSide(QStringLiteral("A"), doc, state, surface), expected);

        // Each piece one line below the one before, from T + sngTitlePos and I.
        QCOMPARE(surface.drawn.size(), 6);
        // The recorder moves 5 down for each line break: the title goes from 5.5 + 2 = 7.5 to
        // 12.5, the index from 25.5 to 30.5. The drawn text no longer holds the break.
        const QList<std::tuple<QString, double, double>> landed = {
            {QStringLiteral("Spine"), 5.5, 0},  {QStringLiteral("Spine"), 5.5, 126},
            {QStringLiteral("AB"), 61.5, 7.5},  {QStringLiteral("C"), 62.5, 12.5},
            {QStringLiteral("x"), 119.5, 25.5}, {QStringLiteral("y"), 119.5, 30.5},
        };
        for (qsizetype i = 0; i < landed.size(); ++i) {
            QCOMPARE(surface.drawn[i].text, std::get<0>(landed[i]));
            QCOMPARE(surface.drawn[i].x, std::get<1>(landed[i]));
            QCOMPARE(surface.drawn[i].y, std::get<2>(landed[i]));
        }
    }

    void rearInOrder()
    {
        LabelDocument doc;
        RunState state;
        fullLabel(doc, state);
        RecordingPrintSurface surface;
        // The rear frame has two more lines, at 11 and 149, which part off a strip 6 mm high at
        // the top and at the bottom.
        QStringList expected = {
            QStringLiteral("ScaleMode 6"),        QStringLiteral("DrawStyle 2"),
            QStringLiteral("Line 5 5 122 5"),     QStringLiteral("Line 5 11 122 11"),
            QStringLiteral("Line 5 149 122 149"), QStringLiteral("Line 5 155 122 155"),
            QStringLiteral("Line 5 5 5 155"),     QStringLiteral("Line 122 5 122 155"),
            QStringLiteral("DrawStyle 0"),
        };
        expected += standardSet();
        expected += spineAt(QStringLiteral("0"));
        expected += spineAt(QStringLiteral("156"));
        // These two lie inside the strips and are printed whatever the seal count; the two before
        // them, outside the frame, depend on it.
        expected += spineAt(QStringLiteral("5.5"));
        expected += spineAt(QStringLiteral("149.5"));
        // All three places are 6 mm lower than on the front, by the height of the upper strip.
        expected += commonTail(11.5, 31.5, 91);
        QCOMPARE(printSide(QStringLiteral("B"), doc, state, surface), expected);
    }

    // Band tops, seal lines, back box and illustration by side and setting.
    void variants_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("seals");
        QTest::addColumn<qint32>("backColor");
        QTest::addColumn<int>("withPicture");
        QTest::addColumn<QStringList>("sealYs"); // CurrentY of every strRear line
        QTest::addColumn<QString>("box");        // empty: no back box
        QTest::addColumn<QString>("titleY");
        QTest::addColumn<QString>("indexY");
        QTest::addColumn<QString>("picture"); // empty: no illustration

        // Back box of the title with its top and bottom still open. It serves for all colours,
        // since the entry does not name one.
        const QString red = QStringLiteral("LineFilledBox 5.5 %1 121.5 %2");
        // White counts as no back colour and draws no box. The picture's top is 85 * 47.25 =
        // 4016.25, rounded to 4016.
        QTest::newRow("front layout 1, no seals, white")
            << "A" << 1 << 0 << qint32(0xFFFFFF) << -1 << QStringList{} << QString() << "5.5"
            << "25.5"
            << "PaintPicture 0x0 284 4016 5434 1843";
        // Layout 2 puts the picture between title and index: its top is 25.5 mm, 25.5 * 47.25 =
        // 1204.875, rounded to 1205. Black has the value 0 and must still draw its box.
        QTest::newRow("front layout 2, one seal, black box")
            << "A" << 2 << 1 << qint32(0) << -1 << QStringList{"0"} << red.arg("5.5", "25.5")
            << "5.5"
            << "65.5"
            << "PaintPicture 0x0 284 1205 5434 1843";
        // Layout 3 turns the order round: picture at 5.5 mm, index at 45.5, title at 104.5. The
        // window background colour draws no box, just like white.
        QTest::newRow("front layout 3, two seals, window background")
            << "A" << 3 << 2 << SystemColors::WindowBackground << -1 << QStringList{"0", "126"}
            << QString() << "104.5"
            << "45.5"
            << "PaintPicture 0x0 284 260 5434 1843";
        // An unknown layout leaves title and index at 0, and the box then runs from 0 to 20.
        QTest::newRow("front layout 9, without picture")
            << "A" << 9 << 1 << qint32(0x00FF00) << 0 << QStringList{"0"} << red.arg("0", "20")
            << "0"
            << "0" << QString();
        QTest::newRow("front, intWithPicture 1 is not -1")
            << "A" << 1 << 1 << qint32(0xFFFFFF) << 1 << QStringList{"0"} << QString() << "5.5"
            << "25.5" << QString();
        QTest::newRow("rear layout 1, no seals")
            << "B" << 1 << 0 << qint32(0xFFFFFF) << -1 << QStringList{"5.5", "149.5"} << QString()
            << "11.5"
            << "31.5"
            << "PaintPicture 0x0 284 4300 5434 1843";
        // Unlike the window background, the system text colour does draw a box.
        QTest::newRow("rear layout 2, one seal, system text colour box")
            << "B" << 2 << 1 << SystemColors::WindowText << -1 << QStringList{"0", "5.5", "149.5"}
            << red.arg("11.5", "31.5") << "11.5"
            << "71.5"
            << "PaintPicture 0x0 284 1488 5434 1843";
        QTest::newRow("rear layout 3, two seals")
            << "B" << 3 << 2 << qint32(0x123456) << -1 << QStringList{"0", "156", "5.5", "149.5"}
            << red.arg("110.5", "130.5") << "110.5"
            << "51.5"
            << "PaintPicture 0x0 284 543 5434 1843";
        // A seal count of 3 prints no seal line at all, neither one nor two; what remains are the
        // two spine lines in the strips. Layout 0 leaves title and index at 0 on this side too.
        QTest::newRow("rear layout 0, without picture")
            << "B" << 0 << 3 << qint32(0xFFFFFF) << 0 << QStringList{"5.5", "149.5"} << QString()
            << "0"
            << "0" << QString();
    }

    void variants()
    {
        QFETCH(QString, side);
        QFETCH(int, layout);
        QFETCH(int, seals);
        QFETCH(qint32, backColor);
        QFETCH(int, withPicture);
        QFETCH(QStringList, sealYs);
        QFETCH(QString, box);
        QFETCH(QString, titleY);
        QFETCH(QString, indexY);
        QFETCH(QString, picture);

        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        // One-letter texts give entries that are easy to find and cannot be mistaken for each
        // other.
        doc.strTitle = QStringLiteral("T");
        doc.strIndex = QStringLiteral("I");
        doc.intLayout = qint16(layout);
        doc.intSealCount = qint16(seals);
        doc.lngTitleBackColor = backColor;
        state.intWithPicture = qint16(withPicture);
        RecordingPrintSurface surface;
        const QStringList calls = printSide(side, doc, state, surface);

        QStringList ys;
        // The entry before each spine Print is its CurrentY, as spineAt lists them, so cutting off
        // the prefix leaves the position. There is an entry before it in any case, since a print
        // starts with ScaleMode.
        for (qsizetype i = 0; i < calls.size(); ++i) {
            if (calls[i] == QLatin1String("Print \"\""))
                ys.append(calls[i - 1].mid(QStringLiteral("CurrentY ").size()));
        }
        QCOMPARE(ys, sealYs);

        const qsizetype boxAt = indexOf(calls, QStringLiteral("LineFilledBox"));
        const qsizetype titleAt = indexOf(calls, QStringLiteral("PrintOn \"T\""));
        if (box.isEmpty()) {
            QCOMPARE(boxAt, -1);
            QVERIFY(!contains(calls, QStringLiteral("FillStyle 0")));
        } else {
            QCOMPARE(calls.at(boxAt), box);
            // Solid filling has to be set right before the box, and without a box it must not be
            // set at all.
            QCOMPARE(calls.at(boxAt - 1), QStringLiteral("FillStyle 0"));
            // Drawn after the title, the filled box would cover it.
            QVERIFY(boxAt < titleAt);
        }
        const qsizetype indexAt = indexOf(calls, QStringLiteral("PrintOn \"I\""));
        // The last CurrentY before a text is the one in force when it is printed. sngTitlePos is
        // not set here, and the title starts exactly at the top of its band.
        QCOMPARE(lastBefore(calls, QStringLiteral("CurrentY "), titleAt),
                 QStringLiteral("CurrentY ") + titleY);
        QCOMPARE(lastBefore(calls, QStringLiteral("CurrentY "), indexAt),
                 QStringLiteral("CurrentY ") + indexY);

        const qsizetype pictureAt = indexOf(calls, QStringLiteral("PaintPicture"));
        if (picture.isEmpty()) {
            QCOMPARE(pictureAt, -1);
            // The switch to pixels belongs to the picture alone, so without one the print stays in
            // millimetres.
            QVERIFY(!contains(calls, QStringLiteral("ScaleMode 3")));
        } else {
            QCOMPARE(calls.at(pictureAt), picture);
        }
        QCOMPARE(calls.constLast(), QStringLiteral("EndDoc"));
    }

    void borderStyles_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("drawStyle");
        // Twelve rows: six border styles for each side, 1 asking for DrawStyle 0 and 6 for
        // DrawStyle 5.
        for (const char* side : {"A", "B"}) {
            for (int b = 1; b <= 6; ++b)
                QTest::addRow("%s %d", side, b)
                    << side << b << QStringLiteral("DrawStyle %1").arg(b - 1);
        }
    }

    void borderStyles()
    {
        QFETCH(QString, side);
        QFETCH(int, border);
        QFETCH(QString, drawStyle);
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.intBorderStyle = qint16(border);
        RecordingPrintSurface surface;
        const QStringList calls = printSide(side, doc, state, surface);
        // Entry 0 is ScaleMode, so the frame's style must come second, ahead of the first line it
        // applies to.
        QCOMPARE(calls.at(1), drawStyle);
        const int lines = side == QLatin1String("A") ? 4 : 6;
        // The space in the prefix matters: without it a LineFilledBox entry would pass for a frame
        // line.
        for (int i = 0; i < lines; ++i)
            QVERIFY(calls.at(2 + i).startsWith(QLatin1String("Line ")));
        // The style goes back to 0 as soon as the frame is done, so that it does not carry over to
        // what is drawn later.
        QCOMPARE(calls.at(2 + lines), QStringLiteral("DrawStyle 0"));
    }

    // intBorderStyle 0 asks for DrawStyle -1: nothing is drawn and the page
    // is never ended.
    void borderStyleZeroRefused_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("front") << "A";
        QTest::newRow("rear") << "B";
    }

    void borderStyleZeroRefused()
    {
        QFETCH(QString, side);
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.intBorderStyle = 0;
        RecordingPrintSurface surface;
        QVERIFY_THROWS_EXCEPTION(PrintError, printSide(side, doc, state, surface));
        // The refused DrawStyle itself is not recorded, which leaves the scale as the sole entry.
        QCOMPARE(surface.calls, QStringList{QStringLiteral("ScaleMode 6")});
    }

    // An alignment outside 0 to 2 prints nothing of that element; the index's
    // colour, bold and italic are still set.
    void alignmentOutOfRange()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.strTitle = QStringLiteral("T");
        doc.strIndex = QStringLiteral("I");
        doc.intTitleAlign = 3;
        doc.intIndexAlign = -1;
        doc.intIndexBold = 1;
        RecordingPrintSurface surface;
        const QStringList calls = printSide(QStringLiteral("A"), doc, state, surface);
        QVERIFY(surface.drawn.isEmpty());
        const qsizetype seal = indexOf(calls, QStringLiteral("Print \"\""));
        // Drops the frame, the standard font and the seal line, so the comparison covers just what
        // title and index leave behind. The title sets its colour and nothing more: no CurrentY
        // and no font.
        const QStringList afterSeal = calls.mid(seal + 1);
        QCOMPARE(afterSeal, (QStringList{
                                QStringLiteral("ForeColor 0x80000008"),
                                QStringLiteral("ForeColor 0x80000008"),
                                QStringLiteral("FontBold 1"),
                                QStringLiteral("FontItalic 0"),
                                QStringLiteral("EndDoc"),
                            }));
    }

    // A font the catalogue does not know ends the print where it is set.
    void unknownFontStopsThePrint()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.strIndexFont = QStringLiteral("No Such Font 4711");
        doc.strIndex = QStringLiteral("I");
        RecordingPrintSurface surface;
        QVERIFY_THROWS_EXCEPTION(PrintError, printSide(QStringLiteral("B"), doc, state, surface));
        // In a full print the index's CurrentY comes right before its FontName, see commonTail.
        // Ending on CurrentY therefore means that the font was refused and nothing after it ran.
        QVERIFY(surface.calls.constLast().startsWith(QLatin1String("CurrentY")));
        QVERIFY(!surface.calls.contains(QStringLiteral("EndDoc")));
    }

    // A device so fine that the picture's pixel counts overrun int16.
    void pictureBeyondInt16Fails()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.intWithPicture = -1;
        RecordingPrintSurface surface;
        surface.twipsPerPixel = 0.05; // 28800 dpi: 115 mm is 130410 pixels
        // 56.7 / 0.05 makes 1134 pixels per mm, so even the height of 39 mm gives 44226, more than
        // the 32767 that int16 holds. The print must throw and not paint with wrapped numbers.
        QVERIFY_THROWS_EXCEPTION(PrintError, printSide(QStringLiteral("A"), doc, state, surface));
        QVERIFY(indexOf(surface.calls, QStringLiteral("PaintPicture")) < 0);
        QVERIFY(!surface.calls.contains(QStringLiteral("EndDoc")));
    }

    // The picture and the box size come from the preview box, as it holds them.
    void pictureFromThePreviewBox()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.intWithPicture = -1;
        PreviewPicture picture;
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        picture.setPicture(image);
        // Differs from the 115 by 39 mm of a new box, so a print with fixed sizes would not match.
        picture.setSizeMm(100, 20);
        RecordingPrintSurface surface;
        surface.twipsPerPixel = 15; // 96 dpi: 3.78 pixels per mm
        // Called directly, because printSide would pass a new, empty preview box of its own.
        PrintFront(doc, state, surface, picture);
        // 6 * 3.78 = 22.68, 85 * 3.78 = 321.3, 100 * 3.78 = 378, 20 * 3.78 = 75.6
        QVERIFY(surface.calls.contains(QStringLiteral("PaintPicture 30x10 23 321 378 76")));
    }

    // Texts of any length print: there is no 16-bit position counter.
    void longTextsPrint()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        // Both the 40000 characters here and the position after the title's 32766 lie at or near
        // the limit of a signed 16-bit count, 32767.
        doc.strIndex = QString(40000, QLatin1Char('a')) + QStringLiteral("\r\nb");
        doc.strTitle = QString(32766, QLatin1Char('t'));
        RecordingPrintSurface surface;
        // Any text is 10 wide, however long, so the line fits on the page and is drawn whole
        // instead of in part, as in hugeLinePrintsWhatLands.
        surface.widthOf = [](const QString&) { return 10.0; };
        printSide(QStringLiteral("A"), doc, state, surface);
        QCOMPARE(surface.calls.constLast(), QStringLiteral("EndDoc"));
        // The title is one piece and the index two; the spine line, having no text, adds nothing
        // to drawn.
        QCOMPARE(surface.drawn.size(), 3);
        QCOMPARE(surface.drawn[1].text.size(), 40000);
        QCOMPARE(surface.drawn[2].text, QStringLiteral("b"));
    }

    // A cut falls after each LF, and the break stays with the piece it ends. There is thus one
    // piece more than there are LFs: the empty text still gives one, and a text ending in a break
    // gives an empty last one.
    void pieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("one line") << "abc" << QStringList{"abc"};
        QTest::newRow("ends with a break") << "a\r\n" << QStringList{"a\r\n", ""};
        QTest::newRow("three lines") << "a\r\nbb\r\nccc" << QStringList{"a\r\n", "bb\r\n", "ccc"};
        QTest::newRow("empty line inside") << "a\r\n\r\nb" << QStringList{"a\r\n", "\r\n", "b"};
        QTest::newRow("a lone CR does not cut") << "a\rb" << QStringList{"a\rb"};
        QTest::newRow("a lone LF cuts") << "a\nb" << QStringList{"a\n", "b"};
    }

    void pieces()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(linePieces(text), pieces);
    }

    // The line area starts at 5.5 and is 116 wide. The space left over, 116 - width, is halved for
    // centring and taken whole for right alignment, then rounded to a whole number with halves
    // going to the even neighbour, and added to 5.5.
    void pieceX_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("x");
        QTest::newRow("left") << 50.0 << 0 << 5.5;
        QTest::newRow("left, too wide") << 130.0 << 0 << 5.5;
        QTest::newRow("centred 111: 2.5 to 2") << 111.0 << 1 << 7.5;
        QTest::newRow("centred 109: 3.5 to 4") << 109.0 << 1 << 9.5;
        QTest::newRow("centred 100.4") << 100.4 << 1 << 13.5;
        // The negative rest is kept, (116 - 126) / 2 = -5, so a line that is too wide sticks out
        // on both sides instead of being held at the margin.
        QTest::newRow("centred, too wide") << 126.0 << 1 << 0.5;
        QTest::newRow("right 110.5: 5.5 to 6") << 110.5 << 2 << 11.5;
        QTest::newRow("right 111.5: 4.5 to 4") << 111.5 << 2 << 9.5;
        QTest::newRow("right 0") << 0.0 << 2 << 121.5;
        QTest::newRow("right, too wide") << 120.0 << 2 << 1.5;
    }

    void pieceX()
    {
        QFETCH(double, width);
        QFETCH(int, align);
        QFETCH(double, x);
        // The namespace has to be given, because inside this class the plain name means the test
        // slot itself.
        QCOMPARE(tavori::pieceX(width, qint16(align)), x);
    }

    // A piece of tens of metres starts as far off the page as its width puts
    // it, beyond what 16 bits hold; only a width that is no number fails.
    void pieceFarOffThePage()
    {
        QCOMPARE(tavori::pieceX(70000, 2), 5.5 - 69884);
        // (116 - 70001) / 2 is -34942.5, which goes to the even -34942. Neither this nor the
        // -69884 above fits in 16 bits.
        QCOMPARE(tavori::pieceX(70001, 1), 5.5 - 34942);
        QCOMPARE(tavori::pieceX(70000, 0), 5.5);
        QVERIFY_THROWS_EXCEPTION(PrintError, tavori::pieceX(qQNaN(), 1));
    }

    // Right-aligned lines of different widths, each placed by its own width.
    void linesPlacedOneByOne()
    {
        RecordingPrintSurface surface;
        surface.setCurrentY(40);
        // The recorded widths are 2, 6 and 4, so the space on the left is 114, 110 and 112, each
        // with 5.5 added.
        PrintLines(surface, QStringLiteral("a\r\nbbb\r\ncc\r\n"), 2);
        QCOMPARE(surface.drawn.size(), 3);
        QCOMPARE(surface.drawn[0].x, 119.5);
        QCOMPARE(surface.drawn[1].x, 115.5);
        QCOMPARE(surface.drawn[2].x, 117.5);
        QCOMPARE(surface.drawn[0].y, 40.0);
        QCOMPARE(surface.drawn[1].y, 45.0);
        QCOMPARE(surface.drawn[2].y, 50.0);
        // The empty last piece is placed and printed, and draws nothing.
        QCOMPARE(surface.calls.mid(surface.calls.size() - 2),
                 (QStringList{QStringLiteral("CurrentX 121.5"), QStringLiteral("PrintOn \"\"")}));
        // Three breaks of 5 each take 40 to 55. The empty last piece has no break and does not
        // move the position on.
        QCOMPARE(surface.CurrentY(), 55.0);
    }

    // An index far longer than any page: only the lines that can still land
    // on paper are measured and drawn, each where it always stood.
    void hugeIndexPrintsWhatLands()
    {
        RecordingPrintSurface surface;
        // Calling PrintLines directly skips the scale setting that printing a side begins with, so
        // it is done here.
        surface.setScaleMode(PrintSurface::Millimetres);
        surface.setCurrentY(25.5);
        QStringList lines;
        for (int i = 0; i < 200000; ++i)
            lines.append(QStringLiteral("Track %1").arg(i));
        PrintLines(surface, lines.join(QStringLiteral("\r\n")), 0);
        // At 5 mm a line, 100 lines already reach down 500 mm. The upper limit shows that the
        // 200000 lines were not all worked through.
        QVERIFY(surface.drawn.size() > 100);
        QVERIFY2(surface.drawn.size() < 1000, qPrintable(QString::number(surface.drawn.size())));
        for (qsizetype k = 0; k < surface.drawn.size(); ++k) {
            QCOMPARE(surface.drawn[k].text, lines[k]);
            QCOMPARE(surface.drawn[k].y, 25.5 + 5.0 * k);
        }
    }

    // A line of megabytes is measured only as far as its place needs and drawn
    // only where it reaches onto the page, from where that part stands.
    void hugeLinePrintsWhatLands_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("from");  // the first character drawn
        QTest::addColumn<double>("x");  // where it stands
        QTest::addColumn<int>("count"); // how many are drawn
        // A long line is drawn in chunks of 4096 characters, here 8192 mm wide, so the first one
        // already reaches past the page.
        QTest::newRow("left") << 5000000 << 0 << 0 << 5.5 << 4096;
        // The line starts at 5.5 + (116 - 40000) / 2 = -19936.5. The third chunk, from character
        // 8192, runs from -3552.5 to 4639.5 and is the one that crosses the page.
        QTest::newRow("centred, 40 m wide")
            << 20000 << 1 << 8192 << 5.5 - 19942 + 8192 * 2.0 << 4096;
        // The line starts at 5.5 + 116 - 30000 = -29878.5. The last chunk holds just 2712
        // characters and runs from -5302.5 to 121.5, exactly the right edge.
        QTest::newRow("right, 30 m wide")
            << 15000 << 2 << 12288 << 5.5 - 29884 + 12288 * 2.0 << 15000 - 12288;
    }
    void hugeLinePrintsWhatLands()
    {
        QFETCH(int, length);
        QFETCH(int, align);
        QFETCH(int, from);
        QFETCH(double, x);
        QFETCH(int, count);
        QString line(length, QLatin1Char('a'));
        // 4096 leaves a remainder of 1 when divided by 7, so the marks sit one place further along
        // from chunk to chunk, and a neighbouring chunk would not compare equal.
        for (int i = 0; i < length; i += 7)
            line[i] = QLatin1Char('b'); // so that a part shows where it came from
        RecordingPrintSurface surface;
        surface.setScaleMode(PrintSurface::Millimetres);
        surface.setCurrentY(7.5);
        PrintLines(surface, line + QStringLiteral("\r\nnext"), qint16(align));
        // One part of the long line and the short line after it; the chunks beside the page are
        // not drawn.
        QCOMPARE(surface.drawn.size(), 2);
        const RecordingPrintSurface::DrawnText& part = surface.drawn[0];
        QCOMPARE(part.text, line.mid(from, count));
        QCOMPARE(part.x, x);
        // The next line still comes one line lower.
        QCOMPARE(surface.drawn[1].text, QStringLiteral("next"));
        QCOMPARE(surface.drawn[1].y, 12.5);
    }

    // A centred line of 10 km starts 5 km off the page, beyond what 16 bits
    // hold, and still prints its middle, which is what falls on the paper.
    void hugeCentredLinePrintsItsMiddle()
    {
        RecordingPrintSurface surface;
        surface.setScaleMode(PrintSurface::Millimetres);
        surface.widthOf = [](const QString& t) { return 2.0 * t.size(); };
        const QString line(5000000, QLatin1Char('a'));
        PrintLines(surface, line, 1);
        QCOMPARE(surface.drawn.size(), 1);
        const RecordingPrintSurface::DrawnText& part = surface.drawn[0];
        // The chunk of 4096 characters that spans the page, from where it stands.
        QCOMPARE(part.text.size(), 4096);
        // The line starts at 5.5 + (116 - 10000000) / 2. Chunk 610 lies 610 * 8192 = 4997120
        // further on and runs from -2816.5 to 5375.5.
        QCOMPARE(part.x, 5.5 - 4999942 + 610 * 8192.0);
        // The part has to cover the full text width from 5.5 to 121.5, or the print would show a
        // gap at one edge.
        QVERIFY(part.x < 5.5 && part.x + 2.0 * part.text.size() > 121.5);
    }
};

QTEST_MAIN(tst_PrintCards)
#include "tst_PrintCards.moc"
