/*
 * Draws a label into the elements of a CardView and reads back what they hold: place in
 * millimetres, text, font, colours and whether they are hidden. A Fixture supplies a new label and
 * scripted message boxes; a test changes the label, calls draw for side "A" or "B" and compares.
 * Elements keep their settings from one draw to the next, so several tests draw twice: the first
 * draw sets a known state, the second shows what is changed, skipped or left alone. Drawing can
 * also write to the label, as the fall-back font does.
 */
#include "document/LabelDocument.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemColors.h"
#include "render/CardView.h"
#include "render/DrawFront.h"
#include "render/DrawRear.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tavori;

namespace {
const QString kFontError =
    QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。");
const QString kNoPicture = QStringLiteral(".BMP ファイルが見つかりませんでした.");
// The Latin letters here are full-width. A half-width spelling is a different string and would
// fail the fontName comparisons.
const QString kDefaultFont = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");

// The state one test works on. Every test function builds its own, once per data row, so settings
// carry over between the draws of a test but not between tests.
struct Fixture
{
    CardView client;
    // Initialised from client, so client has to stay declared above it: members are constructed in
    // the order of declaration.
    PreviewElements e = client.elements();
    LabelDocument doc;
    RunState state;
    ScriptedMessageBoxes messages;

    Fixture()
    {
        NewDocument(doc, state);
        doc.strPicture.clear(); // most cases are not about the picture
        // Matters where the view is grabbed as an image: an element beyond these pixels could not
        // be sampled.
        client.resize(600, 700);
    }
    // "A" draws the front, any other string the rear. The same elements serve both sides, so
    // whatever a draw does not set stays as the previous draw left it.
    void draw(const QString& side)
    {
        if (side == QLatin1String("A"))
            DrawFront(e, doc, messages);
        else
            DrawRear(e, doc, messages);
    }
    // Gives the first title box not hidden, or null when all are. The title has one box for each
    // alignment, so the box found also tells which alignment was drawn.
    PreviewTextBox* shownTitleBox() const
    {
        for (PreviewTextBox* b : e.titleBoxes())
            if (!b->isHidden())
                return b;
        return nullptr;
    }
    PreviewTextBox* shownIndexBox() const
    {
        for (PreviewTextBox* b : e.indexBoxes())
            if (!b->isHidden())
                return b;
        return nullptr;
    }
};

// RGB32 has no alpha, so a pixel read back compares equal to the opaque colour it was filled with.
QImage solidImage(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}
} // namespace

class tst_DrawPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    // Where every element lands by side, layout and title offset.
    void placement_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("layout");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("T");
        QTest::addColumn<double>("I");
        QTest::addColumn<double>("P");
        QTest::addColumn<double>("bottomSeal");
        // The bands stack downwards: the title takes 20 mm from 5.5, the index 59 mm from 25.5 to
        // 84.5, and the picture starts half a millimetre lower at 85.
        QTest::newRow("front 1") << "A" << 1 << 0.0 << 5.5 << 25.5 << 85.0 << 126.0;
        QTest::newRow("front 2, offset 15") << "A" << 2 << 15.0 << 5.5 << 65.5 << 25.5 << 126.0;
        // Layout 3 turns the order round: picture at 5.5, index at 45.5, title at 45.5 + 59 =
        // 104.5.
        QTest::newRow("front 3, offset 15") << "A" << 3 << 15.0 << 104.5 << 45.5 << 5.5 << 126.0;
        // A layout outside 1 to 3 is no error: the three tops are 0, while left edges, sizes and
        // the seal lines are as usual.
        QTest::newRow("front layout 9") << "A" << 9 << 2.5 << 0.0 << 0.0 << 0.0 << 126.0;
        // The rear repeats the front 6 mm lower, below the upper spine strip: 5.5 becomes 11.5,
        // 25.5 becomes 31.5.
        QTest::newRow("rear 1") << "B" << 1 << 0.0 << 11.5 << 31.5 << 91.0 << 156.0;
        QTest::newRow("rear 2, offset 15") << "B" << 2 << 15.0 << 11.5 << 71.5 << 31.5 << 156.0;
        QTest::newRow("rear 3, offset 4") << "B" << 3 << 4.0 << 110.5 << 51.5 << 11.5 << 156.0;
        QTest::newRow("rear layout 0") << "B" << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 156.0;
        QTest::newRow("rear layout -1") << "B" << -1 << 0.0 << 0.0 << 0.0 << 0.0 << 156.0;
    }
    void placement()
    {
        QFETCH(QString, side);
        QFETCH(int, layout);
        QFETCH(double, s);
        QFETCH(double, T);
        QFETCH(double, I);
        QFETCH(double, P);
        QFETCH(double, bottomSeal);
        Fixture f;
        f.doc.intLayout = qint16(layout);
        f.doc.sngTitlePos = float(s);
        // Two seals, so that the draw places both Label1 and Label4, which are checked next.
        f.doc.intSealCount = 2;
        f.draw(side);

        for (PreviewLabel* seal : {f.e.Label1, f.e.Label4}) {
            QCOMPARE(seal->leftMm(), 5.5);
            QCOMPARE(seal->widthMm(), 116.0);
            QCOMPARE(seal->heightMm(), 4.5); // as designed
        }
        QCOMPARE(f.e.Label1->topMm(), 0.0);
        QCOMPARE(f.e.Label4->topMm(), bottomSeal);

        // lblDamy fills the gap the offset opens above the title, so it is hidden when there is no
        // gap. With T 5.5 and offset 15 it starts at 5.6 and is 15 high.
        QCOMPARE(f.e.lblDamy->isHidden(), !(s > 0));
        if (s > 0) {
            QCOMPARE(f.e.lblDamy->topMm(), T + 0.1);
            QCOMPARE(f.e.lblDamy->leftMm(), 5.5);
            QCOMPARE(f.e.lblDamy->heightMm(), s);
            QCOMPARE(f.e.lblDamy->widthMm(), 116.0);
        }
        PreviewTextBox* title = f.shownTitleBox();
        // Comes before the first use of title: if no box is shown the pointer is null, and the
        // failing comparison ends the test here.
        QCOMPARE(title, f.e.txtT);
        QCOMPARE(title->leftMm(), 5.5);
        QCOMPARE(title->topMm(), T + s);
        // The offset moves the title down inside its 20 mm band without moving the foot of the
        // band: with offset 15 the box starts 15 lower and is 5 high.
        QCOMPARE(title->heightMm(), 20 - s);
        QCOMPARE(title->widthMm(), 116.0);
        PreviewTextBox* index = f.shownIndexBox();
        QCOMPARE(index, f.e.txtA);
        QCOMPARE(index->leftMm(), 5.5);
        QCOMPARE(index->topMm(), I);
        QCOMPARE(index->heightMm(), 59.0);
        QCOMPARE(index->widthMm(), 116.0);
        QCOMPARE(f.e.Picture1->leftMm(), 6.0);
        QCOMPARE(f.e.Picture1->topMm(), P);
        QCOMPARE(f.e.Picture1->widthMm(), 115.0);
        QCOMPARE(f.e.Picture1->heightMm(), 39.0);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void sealCounts_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("count");
        for (const char* side : {"A", "B"})
            for (int count : {0, 1, 2, 3})
                QTest::addRow("%s, %d", side, count) << QString::fromLatin1(side) << count;
    }
    void sealCounts()
    {
        QFETCH(QString, side);
        QFETCH(int, count);
        Fixture f;
        f.doc.strRear = QStringLiteral("背表紙");
        f.doc.intSealCount = qint16(count);
        f.draw(QStringLiteral("B")); // every label shown beforehand
        f.doc.intSealCount = qint16(count);
        f.draw(side);

        // A count of 3 shows no seal line, just as 0 does; the seals go by the exact values 1 and
        // 2, not by a minimum.
        QCOMPARE(!f.e.Label1->isHidden(), count == 1 || count == 2);
        QCOMPARE(!f.e.Label4->isHidden(), count == 2);
        const bool rear = side == QLatin1String("B");
        // The spine labels follow the side alone and are shown on the rear even with no seal.
        QCOMPARE(!f.e.Label2->isHidden(), rear);
        QCOMPARE(!f.e.Label3->isHidden(), rear);
        if (rear) {
            // Half a millimetre below the upper line of each spine strip; frameEnds puts those
            // lines at 5 and 149.
            QCOMPARE(f.e.Label2->topMm(), 5.5);
            QCOMPARE(f.e.Label3->topMm(), 149.5);
            for (PreviewLabel* spine : {f.e.Label2, f.e.Label3}) {
                QCOMPARE(spine->leftMm(), 5.5);
                QCOMPARE(spine->widthMm(), 116.0);
                QCOMPARE(spine->caption(), f.doc.strRear);
            }
        }
        if (count == 1 || count == 2)
            QCOMPARE(f.e.Label1->caption(), f.doc.strRear);
        if (count == 2)
            QCOMPARE(f.e.Label4->caption(), f.doc.strRear);
    }

    void borderStyles_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<int>("styleNumber");
        for (const char* side : {"A", "B"}) {
            for (int style = 0; style <= 5; ++style)
                QTest::addRow("%s, %d", side, style) << QString::fromLatin1(side) << style << style;
            // Beyond 5 the style falls back to 0 without a message. Negative values behave
            // differently, see negativeBorderStyle.
            QTest::addRow("%s, 6 none", side) << QString::fromLatin1(side) << 6 << 0;
            QTest::addRow("%s, 40", side) << QString::fromLatin1(side) << 40 << 0;
        }
    }
    void borderStyles()
    {
        QFETCH(QString, side);
        QFETCH(int, borderStyle);
        QFETCH(int, styleNumber);
        Fixture f;
        f.doc.intBorderStyle = qint16(borderStyle);
        f.draw(side);
        // Goes through all the lines, including Line5 and Line6, which take the style on the front
        // as well although they are hidden there.
        for (PreviewLine* line : f.e.lines())
            QCOMPARE(line->borderStyle(), styleNumber);
        // A transparent frame still keeps its lines shown.
        const bool rear = side == QLatin1String("B");
        for (PreviewLine* line : {f.e.Line1, f.e.Line2, f.e.Line3, f.e.Line4})
            QVERIFY(!line->isHidden());
        QCOMPARE(!f.e.Line5->isHidden(), rear);
        QCOMPARE(!f.e.Line6->isHidden(), rear);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void frameEnds_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QList<double>>("ends"); // X1 Y1 X2 Y2 of Line1 … (Line6 on the rear)
        // Four numbers to a line. An element changes its part with the side: Line3 is the left
        // edge on the front, but the line at 149 above the lower spine on the rear.
        QTest::newRow("front") << "A" << QList<double>{5, 5, 125, 5,   5,   125, 125, 125,
                                                       5, 5, 5,   125, 125, 5,   125, 125};
        QTest::newRow("rear") << "B" << QList<double>{5, 5,   122, 5,   5,   11,  122, 11,
                                                      5, 149, 122, 149, 5,   155, 122, 155,
                                                      5, 5,   5,   155, 122, 5,   122, 155};
    }
    void frameEnds()
    {
        QFETCH(QString, side);
        QFETCH(QList<double>, ends);
        Fixture f;
        f.draw(side);
        const auto lines = f.e.lines();
        // The row's length decides how many lines are compared: 16 numbers make 4 lines on the
        // front, 24 make 6 on the rear. For i = 1 on the front, mid(4, 4) is 5, 125, 125, 125, the
        // bottom edge.
        for (int i = 0; i < ends.size() / 4; ++i) {
            const PreviewLine* l = lines[std::size_t(i)];
            const QList<double> got{l->X1(), l->Y1(), l->X2(), l->Y2()};
            QCOMPARE(got, ends.mid(i * 4, 4));
        }
    }

    // The rear card's extra lines and spine titles show only while it is shown.
    void switchingSides()
    {
        // One fixture for all five draws, so that a draw has to undo what the other side left
        // shown or hidden.
        Fixture f;
        for (const char* side : {"A", "B", "A", "B", "A"}) {
            f.draw(QString::fromLatin1(side));
            const bool rear = side[0] == 'B';
            // The list type is spelled out because lines and labels are different classes, from
            // which the compiler cannot deduce a common element type.
            for (PreviewElement* w : std::initializer_list<PreviewElement*>{f.e.Line5, f.e.Line6,
                                                                            f.e.Label2, f.e.Label3})
                QCOMPARE(!w->isHidden(), rear);
        }
    }

    void alignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::newRow("left") << 0 << "txtT"
                              << "txtA";
        QTest::newRow("centred") << 1 << "txtTC"
                                 << "txtAC";
        QTest::newRow("right") << 2 << "txtTR"
                               << "txtAR";
    }
    void alignment()
    {
        QFETCH(int, align);
        QFETCH(QString, title);
        QFETCH(QString, index);
        Fixture f;
        f.doc.intTitleAlign = qint16(align);
        f.doc.intIndexAlign = qint16(align);
        f.doc.strTitle = QStringLiteral("題\r\n名");
        f.doc.strIndex = QStringLiteral("1\r\n2\r\n3");
        f.draw(QStringLiteral("A"));
        int shown = 0;
        for (PreviewTextBox* b : f.e.titleBoxes())
            shown += !b->isHidden();
        for (PreviewTextBox* b : f.e.indexBoxes())
            shown += !b->isHidden();
        // Two boxes in all; the names checked below show that one belongs to the title and one to
        // the index, so the other alignments' boxes are hidden.
        QCOMPARE(shown, 2);
        QCOMPARE(f.shownTitleBox()->objectName(), title);
        QCOMPARE(f.shownIndexBox()->objectName(), index);
        // The line breaks in the label's text reach the box unchanged, as \r\n.
        QCOMPARE(f.shownTitleBox()->text(), f.doc.strTitle);
        QCOMPARE(f.shownIndexBox()->text(), f.doc.strIndex);
        QCOMPARE(f.shownTitleBox()->backColor(), qint32(0x00FFFFFF));
    }

    // An alignment outside 0 to 2 leaves that element's three boxes exactly
    // as the draw before left them, while the other element follows the label.
    void alignmentOutOfRange_data()
    {
        QTest::addColumn<int>("align");
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
    }
    void alignmentOutOfRange()
    {
        QFETCH(int, align);
        Fixture f;
        // Leaves the centred box shown with the old title at 5.5, the state the next draw must not
        // touch.
        f.doc.intTitleAlign = 1;
        f.doc.strTitle = QStringLiteral("old title");
        f.doc.strIndex = QStringLiteral("old index");
        f.draw(QStringLiteral("A"));

        f.doc.intTitleAlign = qint16(align);
        f.doc.strTitle = QStringLiteral("new title");
        f.doc.strIndex = QStringLiteral("new index");
        // Layout and side change along with the alignment, so a box that was wrongly placed again
        // would show: the title would move to 110.5.
        f.doc.intLayout = 3;
        f.draw(QStringLiteral("B"));
        QVERIFY(f.e.txtT->isHidden());
        QVERIFY(!f.e.txtTC->isHidden());
        QVERIFY(f.e.txtTR->isHidden());
        QCOMPARE(f.e.txtTC->text(), QStringLiteral("old title"));
        QCOMPARE(f.e.txtTC->topMm(), 5.5);
        QCOMPARE(f.e.txtA->text(), QStringLiteral("new index"));
        // The index still has a valid alignment and so follows the label: rear, layout 3, gives
        // 45.5 + 6 = 51.5.
        QCOMPARE(f.e.txtA->topMm(), 51.5);

        // Now the index is out of range too. Drawn on the front it would move back to 45.5, but it
        // keeps the text and the place of the draw before.
        f.doc.intIndexAlign = qint16(align);
        f.doc.strIndex = QStringLiteral("newer index");
        f.draw(QStringLiteral("A"));
        QCOMPARE(f.e.txtA->text(), QStringLiteral("new index"));
        QCOMPARE(f.e.txtA->topMm(), 51.5);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A title offset beyond the band asks for a negative height: that one
    // setting is skipped, the rest of the box is placed.
    void titleOffsetBeyondBand()
    {
        Fixture f;
        // Gives the box its full height of 20 mm first, which is the value expected to survive the
        // skipped setting.
        f.draw(QStringLiteral("A"));
        f.doc.sngTitlePos = 25;
        f.doc.strTitle = QStringLiteral("low");
        f.draw(QStringLiteral("A"));
        // 20 - 25 would be -5, so the height stays as it was, while the top still moves to 5.5 +
        // 25 = 30.5.
        QCOMPARE(f.e.txtT->heightMm(), 20.0);
        QCOMPARE(f.e.txtT->topMm(), 30.5);
        QCOMPARE(f.e.txtT->text(), QStringLiteral("low"));
        QCOMPARE(f.e.lblDamy->heightMm(), 25.0);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // Steps that fail before the picture is loaded are taken for a bad
    // standard font: one message for each failing setting, the fall-back font,
    // and the draw goes on.
    void fontFallback_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("seals");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QStringList>("fonts"); // Label1, Label4, Label2, Label3 after the draw
        const QString bad = QStringLiteral("No Such Font 123");
        const QString m = kMincho;
        const QString d = kDefaultFont;
        // Label1 fails and keeps Mincho, but the label's font name is replaced at that moment, so
        // Label4 is already drawn in the default font. Label2 and Label3 are not set on the front.
        QTest::newRow("front, two seals") << "A" << 2 << bad << 9 << 1 << QStringList{m, d, m, m};
        QTest::newRow("front, one seal") << "A" << 1 << bad << 9 << 1 << QStringList{m, m, m, m};
        // With no seal on the front no label is given a font, so the bad name goes unnoticed and
        // stays in the document.
        QTest::newRow("front, no seal") << "A" << 0 << bad << 9 << 0 << QStringList{m, m, m, m};
        // Without seals the spine labels are the first to use the font: Label2 fails, Label3 gets
        // the fall-back.
        QTest::newRow("rear, no seal") << "B" << 0 << bad << 9 << 1 << QStringList{m, m, m, d};
        QTest::newRow("rear, two seals") << "B" << 2 << bad << 9 << 1 << QStringList{m, d, d, d};
        QTest::newRow("empty name") << "A" << 2 << QString() << 9 << 1 << QStringList{m, d, m, m};
        // The fall-back mends the name, not the size: each label fails again,
        // the ones after the first already in the fall-back font.
        QTest::newRow("rear, size 0") << "B" << 2 << m << 0 << 4 << QStringList{m, d, d, d};
        // Two labels are set on the front, so there are two messages; on the rear above there are
        // four.
        QTest::newRow("front, size -3") << "A" << 2 << m << -3 << 2 << QStringList{m, d, m, m};
    }
    void fontFallback()
    {
        QFETCH(QString, side);
        QFETCH(int, seals);
        QFETCH(QString, font);
        QFETCH(int, size);
        QFETCH(int, messages);
        QFETCH(QStringList, fonts);
        Fixture f;
        f.doc.strStdFont = kMincho;
        f.doc.intSealCount = 2;
        f.doc.intStdSize = 11;
        // Known values for the labels to keep: where a setting fails, the font or size of this
        // draw has to be found again.
        f.draw(QStringLiteral("B")); // every label in the Mincho font, 11 points

        f.doc.intSealCount = qint16(seals);
        f.doc.strStdFont = font;
        f.doc.intStdSize = qint16(size);
        f.doc.strRear = QStringLiteral("spine");
        f.draw(side);

        QCOMPARE(f.messages.shown.size(), messages);
        for (const Message& msg : f.messages.shown) {
            QCOMPARE(msg.text, kFontError);
            QCOMPARE(msg.title, QStringLiteral("Font Error"));
            QCOMPARE(msg.buttons, MsgButtons::Ok);
        }
        // The fall-back is written into the label itself, not just used for the draw, and that
        // happens exactly when a message was shown.
        QCOMPARE(f.doc.strStdFont, messages > 0 ? kDefaultFont : font);
        const QStringList got{f.e.Label1->fontName(), f.e.Label4->fontName(),
                              f.e.Label2->fontName(), f.e.Label3->fontName()};
        QCOMPARE(got, fonts);
        if (size <= 0)
            QCOMPARE(f.e.Label1->fontSize(), 11.0);
        // The draw went on past the failures.
        QCOMPARE(f.e.txtT->topMm(), side == QLatin1String("A") ? 5.5 : 11.5);
    }

    // A line style the elements refuse fails in the first steps too.
    void negativeBorderStyle()
    {
        Fixture f;
        f.doc.intBorderStyle = 1;
        f.draw(QStringLiteral("A"));
        f.doc.intBorderStyle = -1;
        f.draw(QStringLiteral("A"));
        // One message for each of the six lines, although this is the front and two of them are
        // hidden; each keeps style 1 from the draw before.
        QCOMPARE(f.messages.texts(), QStringList(6, kFontError));
        for (PreviewLine* line : f.e.lines())
            QCOMPARE(line->borderStyle(), 1);
    }

    // Title and index fonts that cannot be applied are skipped silently.
    void titleAndIndexFontsSkipSilently()
    {
        Fixture f;
        f.doc.strTitleFont = kMincho;
        f.doc.intTitleSize = 14;
        f.doc.intIndexSize = 10;
        f.draw(QStringLiteral("A"));

        // The settings are applied one by one: the unknown name is refused and Mincho stays, but
        // the size of 20 and the cleared bold flag still take effect. For the index it is the size
        // that is refused and the bold flag that is applied.
        f.doc.strTitleFont = QStringLiteral("No Such Font 123");
        f.doc.intTitleSize = 20;
        f.doc.intTitleBold = 0;
        f.doc.intIndexSize = 0;
        f.doc.intIndexBold = 1;
        f.doc.strTitle = QStringLiteral("still set");
        f.draw(QStringLiteral("A"));
        QVERIFY(f.messages.shown.isEmpty());
        // A failing title font does not touch the standard font, unlike a failing label font.
        QCOMPARE(f.doc.strStdFont, kDefaultFont);
        QCOMPARE(f.e.txtT->fontName(), kMincho);
        QCOMPARE(f.e.txtT->fontSize(), 20.0);
        QVERIFY(!f.e.txtT->fontBold());
        QCOMPARE(f.e.txtT->text(), QStringLiteral("still set"));
        QCOMPARE(f.e.txtA->fontSize(), 10.0);
        QVERIFY(f.e.txtA->fontBold());
    }

    // Any non-zero flag is on: the title's -1 and the index's 1 alike.
    void flagsAndColours()
    {
        Fixture f;
        f.doc.intTitleBold = 1;
        f.doc.intTitleItalic = -1;
        f.doc.intIndexBold = -1;
        f.doc.intStdItalic = 1;
        // Red is the lowest byte, so this is pure red and the 0x00FF0000 below pure blue, which
        // the samples further down read as QColor(0, 0, 255).
        f.doc.lngTitleColor = 0x000000FF;
        f.doc.lngTitleBackColor = 0x00FF0000;
        f.doc.lngIndexColor = SystemColors::WindowText;
        // Without an offset lblDamy would be hidden and there would be nothing of it to sample. It
        // takes the title's background, so gap and title look like one band.
        f.doc.sngTitlePos = 2;
        f.draw(QStringLiteral("A"));
        QVERIFY(f.e.txtT->fontBold());
        QVERIFY(f.e.txtT->fontItalic());
        QVERIFY(f.e.txtA->fontBold());
        QVERIFY(f.e.Label1->fontItalic());
        QCOMPARE(f.e.txtT->foreColor(), qint32(0x000000FF));
        QCOMPARE(f.e.lblDamy->backColor(), qint32(0x00FF0000));

        // What the boxes paint: blue behind the title, the index box stays white.
        f.client.show();
        const QImage shot = f.client.grab().toImage();
        const auto at = [&](const PreviewElement* w) {
            // Samples two pixels inside the lower right corner, away from the box's edge and from
            // where left-aligned text begins. The geometry serves as a place in the image because
            // the whole view was grabbed.
            return shot.pixelColor(w->geometry().bottomRight() - QPoint(2, 2));
        };
        QCOMPARE(at(f.e.txtT), QColor(0, 0, 255));
        QCOMPARE(at(f.e.lblDamy), QColor(0, 0, 255));
        QCOMPARE(at(f.e.txtA), QColor(Qt::white));
    }

    // The picture is loaded on every draw; a failed load says so and keeps
    // what the box showed, an empty name empties the box silently.
    void picture()
    {
        const test::TemporaryCurrentDir dir;
        QVERIFY(dir.isValid());
        // Saved under a relative name, so it lands in the working directory, where the draw has to
        // find it by the same name.
        QVERIFY(solidImage(30, 20, Qt::red).save(QStringLiteral("red.bmp"), "BMP"));
        QVERIFY(solidImage(40, 10, Qt::green).save(QStringLiteral("sub.png"), "PNG"));

        Fixture f;
        f.doc.strPicture = QStringLiteral("red.bmp"); // relative to the working directory
        f.draw(QStringLiteral("A"));
        QCOMPARE(f.e.Picture1->picture().size(), QSize(30, 20));

        f.doc.strPicture = QStringLiteral("missing.bmp");
        // Two draws, one per side, make two messages: a failed load is not remembered, and both
        // sides report it.
        f.draw(QStringLiteral("B"));
        f.draw(QStringLiteral("A"));
        QCOMPARE(f.messages.shown.size(), 2);
        for (const Message& m : f.messages.shown) {
            QCOMPARE(m.text, kNoPicture);
            QCOMPARE(m.detail, QStringLiteral("missing.bmp がありません。"));
            QVERIFY(m.title.isEmpty());
            QCOMPARE(m.buttons, MsgButtons::Ok);
        }
        // Still the red picture from before the two failed loads.
        QCOMPARE(f.e.Picture1->picture().pixelColor(0, 0), QColor(Qt::red));
        // The draw went on after the message.
        QCOMPARE(f.e.txtT->topMm(), 5.5);

        // An absolute path this time, and another format. The size of 40 × 10 tells this picture
        // from the red one.
        f.doc.strPicture = dir.filePath(QStringLiteral("sub.png"));
        f.draw(QStringLiteral("A"));
        QCOMPARE(f.e.Picture1->picture().size(), QSize(40, 10));

        f.doc.strPicture.clear();
        f.draw(QStringLiteral("A"));
        QVERIFY(f.e.Picture1->picture().isNull());
        // The count is still the two from missing.bmp, so clearing the name added no message.
        QCOMPARE(f.messages.shown.size(), 2);

        // The shipped default.bmp is found in the data directory.
        f.doc.strPicture = QStringLiteral("default.bmp");
        // Nothing of that name was saved in the working directory, so a picture without a new
        // message shows that the search goes on past it.
        f.draw(QStringLiteral("A"));
        QCOMPARE(f.messages.shown.size(), 2);
        QVERIFY(!f.e.Picture1->picture().isNull());
    }
};

// Needs a GUI application, since the tests create a CardView and one of them shows and grabs it.
QTEST_MAIN(tst_DrawPreview)
#include "tst_DrawPreview.moc"
