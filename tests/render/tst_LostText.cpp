/*
 * Tests how much of a text goes missing when it is set in a band measured in millimetres, and how
 * that loss is worded. The loss table builds a layout at each row's point size, passes it to
 * lostText with the band, a starting height, an alignment and a placement, and compares whole lost
 * lines apart from lost characters. A second test pins down exact character counts, which the
 * table checks only as some or none. The last one feeds hand-made losses to lossMessage, so
 * wording and measuring fail independently.
 */
#include "render/LostText.h"
#include "render/TextLayout.h"
#include "support/TestSupport.h"
#include "support/TrackLists.h"

#include <QTest>

using namespace tavori;

namespace {
const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QRectF kIndexBand(5.5, 25.5, 116, 59);
// Ends at 5.5 + 20 = 25.5 mm, just where the index band begins.
const QRectF kTitleBand(5.5, 5.5, 116, 20);

// Breaks go between the lines only, none after the last: ten empty strings give nine breaks.
QString lines(int count, const QString& line)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all.append(line);
    return all.join(QStringLiteral("\r\n"));
}
} // namespace

// Lets the enum travel as a column of the test table. It stands outside the anonymous namespace
// because it specialises a Qt template.
Q_DECLARE_METATYPE(TextPlacement)

class tst_LostText : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots; the expected counts rest on the widths and line heights of
    // the font.
    void initTestCase() { test::initFonts(); }

    // A band of 59 mm holds 17 lines of 9 pt (3.42 mm apart) and 15 of 10 pt
    // (3.80 mm): the line whose foot passes the band is cut and counts as lost.
    void whatIsLost_data()
    {
        // Each row streams its values in this column order, and QFETCH finds them by these names
        // and types, so a change here must be made in all three places.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<double>("top");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<TextPlacement>("placement");
        QTest::addColumn<qsizetype>("lostLines");
        QTest::addColumn<bool>("charsLost");
        const auto P = TextPlacement::Printed;
        const auto W = TextPlacement::Wrapped;
        const QRectF I = kIndexBand;
        const double i = I.top();
        QTest::newRow("empty") << QString() << 9.0 << I << i << qint16(0) << P << qsizetype(0)
                               << false;
        QTest::newRow("15 tracks at 9 pt")
            << test::shortTracks(15) << 9.0 << I << i << qint16(0) << P << qsizetype(0) << false;
        QTest::newRow("17 tracks at 9 pt fill the band")
            << test::shortTracks(17) << 9.0 << I << i << qint16(1) << P << qsizetype(0) << false;
        QTest::newRow("18 tracks at 9 pt")
            << test::shortTracks(18) << 9.0 << I << i << qint16(0) << P << qsizetype(1) << false;
        QTest::newRow("30 tracks at 10 pt")
            << test::shortTracks(30) << 10.0 << I << i << qint16(0) << P << qsizetype(15) << false;
        // Wrapping leaves the count at 15 as on paper, so these short lines take one row each.
        QTest::newRow("30 tracks at 10 pt in the window")
            << test::shortTracks(30) << 10.0 << I << i << qint16(2) << W << qsizetype(15) << false;
        // The 17 tracks already fill the band, so the blank lines fall below it; having no text to
        // lose, they are not counted.
        QTest::newRow("empty lines past the band show nothing")
            << test::shortTracks(17) + lines(10, QString()) + QStringLiteral("\r\n") << 9.0 << I
            << i << qint16(0) << P << qsizetype(0) << false;
        QTest::newRow("a line of 300 characters on paper")
            << QString(300, QChar(u'曲')) << 9.0 << I << i << qint16(0) << P << qsizetype(0)
            << true;
        // About 36 characters of 3.175 mm go in a row, so 300 need 9 rows, some 31 mm of the 59.
        QTest::newRow("a line of 300 characters wraps in the window")
            << QString(300, QChar(u'曲')) << 9.0 << I << i << qint16(0) << W << qsizetype(0)
            << false;
        // The line is 60 x 4.23 = 254 mm wide, so about 69 mm hangs over on each side.
        QTest::newRow("a wide centred title loses both ends")
            << QString(60, QChar(u'題')) << 12.0 << kTitleBand << kTitleBand.top() << qint16(1) << P
            << qsizetype(0) << true;
        // The text starts at 20.5 mm with 5 mm left. A 12 pt line takes about 4.56 mm, so the
        // first fits and the second does not.
        QTest::newRow("two title lines below an offset of 15")
            << QStringLiteral("Title\r\nSecond") << 12.0 << kTitleBand << kTitleBand.top() + 15
            << qint16(0) << P << qsizetype(1) << false;
        QTest::newRow("one title line below an offset of 15")
            << QStringLiteral("Title") << 12.0 << kTitleBand << kTitleBand.top() + 15 << qint16(0)
            << P << qsizetype(0) << false;
        QTest::newRow("a spine too wide for its strip")
            << QString(50, QChar(u'背')) << 9.0 << QRectF(5.5, 5.5, 116, 4.5) << 5.5 << qint16(0)
            << P << qsizetype(0) << true;
        // A 14 pt line needs about 5.3 mm of the 4.5. A line lost whole counts as a line, and its
        // characters are not counted again.
        QTest::newRow("a spine too tall for its strip")
            << QStringLiteral("Spine") << 14.0 << QRectF(5.5, 5.5, 116, 4.5) << 5.5 << qint16(0)
            << P << qsizetype(1) << false;
    }
    void whatIsLost()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        QFETCH(QRectF, band);
        QFETCH(double, top);
        QFETCH(qint16, align);
        QFETCH(TextPlacement, placement);
        QFETCH(qsizetype, lostLines);
        QFETCH(bool, charsLost);
        const TextLayout layout(kGothic, points, false, false);
        const TextLoss loss = lostText(text, layout, band, top, align, placement);
        QCOMPARE(loss.lines, lostLines);
        QCOMPARE(loss.chars > 0, charsLost);
        // Compared with the table's values, so any() must be true for either kind of loss alone.
        QCOMPARE(loss.any(), lostLines > 0 || charsLost);
    }

    // The characters counted are those past the edge: at 9 pt a full-width
    // character is 3.175 mm, so 116 mm shows 37 of 300 (the last with its
    // middle inside), and a centred line
    // of 60 at 12 pt (4.23 mm) shows the middle 27.
    void charactersAreCounted()
    {
        const TextLayout nine(kGothic, 9, false, false);
        const TextLoss left = lostText(QString(300, QChar(u'曲')), nine, kIndexBand,
                                       kIndexBand.top(), 0, TextPlacement::Printed);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(left, (TextLoss{0, 300 - 37}));
        const TextLayout twelve(kGothic, 12, false, false);
        const TextLoss centred = lostText(QString(60, QChar(u'題')), twelve, kTitleBand,
                                          kTitleBand.top(), 1, TextPlacement::Printed);
        // Half the band, 58 mm, holds 13.7 characters; counting the fourteenth on each side shows
        // 28 instead of 27, hence the tolerance of one.
        QVERIFY2(qAbs(centred.chars - (60 - 27)) <= 1, qPrintable(QString::number(centred.chars)));
    }

    void messages_data()
    {
        QTest::addColumn<qsizetype>("lines");
        QTest::addColumn<qsizetype>("chars");
        QTest::addColumn<QString>("message");
        // A count of zero is left out of the message; と joins the two parts only when both are
        // present.
        QTest::newRow("nothing") << qsizetype(0) << qsizetype(0) << QString();
        QTest::newRow("lines") << qsizetype(12) << qsizetype(0)
                               << QStringLiteral("12 行が入りきりません");
        QTest::newRow("characters")
            << qsizetype(0) << qsizetype(40) << QStringLiteral("40 文字が入りきりません");
        QTest::newRow("both") << qsizetype(3) << qsizetype(7)
                              << QStringLiteral("3 行と 7 文字が入りきりません");
    }
    void messages()
    {
        QFETCH(qsizetype, lines);
        QFETCH(qsizetype, chars);
        QFETCH(QString, message);
        QCOMPARE(lossMessage(TextLoss{lines, chars}), message);
    }
};

QTEST_MAIN(tst_LostText)
#include "tst_LostText.moc"
