#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/MessageBoxes.h"
#include "render/CardPrintSurface.h"
#include "render/DrawFront.h"
#include "render/DrawRear.h"
#include "render/PreviewDescription.h"
#include "render/PreviewElements.h"
#include "render/PreviewPicture.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tavori;

namespace {
// Lines of one short stroke each, of different lengths.
QString strokeLines(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(QString(3 + k % 4 * 3, QChar(0x4E00)));
    return lines.join(QStringLiteral("\r\n"));
}

// The same label drawn for the window and printed, both as descriptions, with
// no widget and no device.
struct BothWays
{
    QObject owner;
    PreviewElements e = PreviewElements::create(&owner);
    ScriptedMessageBoxes messages;
    CardDescription preview;
    CardDescription paper;

    BothWays(LabelDocument doc, const QString& side)
    {
        RunState state;
        state.strSide = side;
        state.intWithPicture = -1;
        const bool front = side == QLatin1String("A");
        if (front)
            DrawFront(e, doc, messages);
        else
            DrawRear(e, doc, messages);
        preview = describePreview(e);
        CardPrintSurface surface(1200, 1200);
        if (front)
            PrintFront(doc, state, surface, *e.Picture1);
        else
            PrintRear(doc, state, surface, *e.Picture1);
        paper = surface.takeDescription();
    }

    // The printed run of this text nearest to the given place.
    const CardDescription::PlacedText* printed(const CardDescription::PlacedText& shown) const
    {
        static QList<CardDescription::PlacedText> runs;
        runs = paper.placedTexts();
        const CardDescription::PlacedText* best = nullptr;
        for (const CardDescription::PlacedText& run : std::as_const(runs)) {
            if (run.text != shown.text)
                continue;
            if (!best || QLineF(run.topLeft, shown.topLeft).length() <
                             QLineF(best->topLeft, shown.topLeft).length())
                best = &run;
        }
        return best;
    }
};
} // namespace

// What the window shows and what the paper gets agree by construction: the same
// text runs at the same millimetres in the same font, the same frame lines;
// they differ only where the window's text boxes differ from paper (a centred
// or right-aligned line stands on whole millimetres on paper, a box wraps and
// cuts off its text).
class tst_CardAgreement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void textStandsAsOnPaper_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("align");
        for (const QString side : {QStringLiteral("A"), QStringLiteral("B")}) {
            for (int layout = 1; layout <= 3; ++layout) {
                for (int size : {6, 8, 9, 10, 12, 14, 16, 20})
                    QTest::addRow("%s layout %d, %d pt", qPrintable(side), layout, size)
                        << side << layout << size << 0;
                for (int align : {1, 2})
                    QTest::addRow("%s layout %d, %s", qPrintable(side), layout,
                                  align == 1 ? "centred" : "right-aligned")
                        << side << layout << 12 << align;
            }
        }
    }
    void textStandsAsOnPaper()
    {
        QFETCH(QString, side);
        QFETCH(int, layout);
        QFETCH(int, size);
        QFETCH(int, align);
        LabelDocument doc = test::newLabel();
        doc.intLayout = qint16(layout);
        doc.intSealCount = 2;
        doc.strRear = QStringLiteral("背 Spine");
        doc.strPicture.clear();
        doc.strTitle = strokeLines(2);
        doc.intTitleAlign = qint16(align);
        doc.intTitleSize = qint16(size);
        doc.sngTitlePos = 2;
        doc.strIndex = strokeLines(std::min(15, int(59 / (size * 25.4 / 72 * 1.12))));
        doc.intIndexAlign = qint16(align);
        doc.intIndexSize = qint16(size);
        const BothWays card(doc, side);

        const QList<CardDescription::PlacedText> shown = card.preview.placedTexts();
        // Every title and index line, both seal lines and, on the rear, the spines.
        const int lines = 2 + int(doc.strIndex.count(QLatin1Char('\n'))) + 1 +
                          (side == QLatin1String("B") ? 4 : 2);
        QCOMPARE(shown.size(), lines);
        QCOMPARE(card.paper.placedTexts().size(), lines);
        for (const CardDescription::PlacedText& run : shown) {
            const CardDescription::PlacedText* printed = card.printed(run);
            QVERIFY2(printed, qPrintable(run.text));
            QCOMPARE(printed->fontFamily, run.fontFamily);
            QCOMPARE(printed->lineSpacingMm, run.lineSpacingMm);
            QCOMPARE(printed->color, run.color);
            QVERIFY(qAbs(printed->topLeft.y() - run.topLeft.y()) < 1e-9);
            const double across = printed->topLeft.x() - run.topLeft.x();
            // On paper a line is placed on whole millimetres of the column.
            // The title and index lines are the strokes; the seal and spine lines are left-aligned.
            const bool boxLine = run.text.startsWith(QChar(0x4E00));
            if (boxLine && align != 0)
                QVERIFY2(qAbs(across) <= 0.5 + 1e-9, qPrintable(QString::number(across)));
            else
                QVERIFY2(qAbs(across) < 1e-9, qPrintable(QString::number(across)));
        }
    }

    // The frame is the same lines in the same patterns; the preview draws them
    // one screen pixel wide, paper 0.1 mm.
    void frameAsOnPaper_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("border");
        for (const QString side : {QStringLiteral("A"), QStringLiteral("B")}) {
            for (int border = 1; border <= 6; ++border)
                QTest::addRow("%s style %d", qPrintable(side), border) << side << border;
        }
    }
    void frameAsOnPaper()
    {
        QFETCH(QString, side);
        QFETCH(int, border);
        LabelDocument doc = test::newLabel();
        doc.intBorderStyle = qint16(border);
        doc.strPicture.clear();
        const BothWays card(doc, side);
        const QList<CardDescription::Line> shown = card.preview.placedLines();
        const QList<CardDescription::Line> printed = card.paper.placedLines();
        QCOMPARE(shown.size(), printed.size());
        QCOMPARE(shown.size(), side == QLatin1String("A") ? 4 : 6);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].mm, printed[i].mm);
            QCOMPARE(shown[i].pattern, printed[i].pattern);
            QCOMPARE(shown[i].stroke, CardDescription::Stroke::Pixel);
            QCOMPARE(printed[i].stroke, CardDescription::Stroke::Paper);
        }
    }

    // The description names the preview elements as the program does, lowest
    // first, and says where the window differs from paper.
    void namedElements()
    {
        LabelDocument doc = test::newLabel();
        doc.strPicture.clear();
        const BothWays card(doc, QStringLiteral("A"));
        QStringList names;
        for (const CardDescription::Element& e : card.preview.elements)
            names << e.name;
        QCOMPARE(names, (QStringList{"Line1", "Line2", "Line3", "Line4", "Line5", "Line6",
                                     "lblDamy", "Label1", "Label2", "Label3", "Label4", "txtT",
                                     "txtTC", "txtTR", "txtA", "txtAC", "txtAR", "Picture1"}));
        const CardDescription::Element* title = card.preview.element(QStringLiteral("txtT"));
        QVERIFY(title);
        QVERIFY(title->wraps && title->clipped && title->clickable);
        QCOMPARE(title->mm.left(), 5.5);
        QCOMPARE(title->mm.width(), 116.0);
        QVERIFY(!card.preview.element(QStringLiteral("txtTC"))->shown);
        QVERIFY(!card.preview.element(QStringLiteral("Line5"))->shown);
        QVERIFY(!card.preview.element(QStringLiteral("Line1"))->clickable);
        QCOMPARE(card.preview.medium, CardDescription::Medium::Window);
        QCOMPARE(card.paper.medium, CardDescription::Medium::Paper);
        QVERIFY(card.paper.elements.empty());
    }

    // A box shows no more of a long line than its width: the window wraps
    // where paper prints the line whole.
    void boxesWrapWherePaperDoesNot()
    {
        LabelDocument doc = test::newLabel();
        doc.strPicture.clear();
        doc.intTitleAlign = 0;
        doc.strTitle = QString(40, QChar(0x4E00)).replace(10, 1, QLatin1Char(' '));
        const BothWays card(doc, QStringLiteral("A"));
        int shownLines = 0, printedLines = 0;
        for (const auto& run : card.preview.placedTexts())
            shownLines += run.text.contains(QChar(0x4E00));
        for (const auto& run : card.paper.placedTexts())
            printedLines += run.text.contains(QChar(0x4E00));
        QCOMPARE(printedLines, 1);
        QVERIFY(shownLines >= 2);
    }
};

QTEST_MAIN(tst_CardAgreement)
#include "tst_CardAgreement.moc"
