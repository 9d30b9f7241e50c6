/*
 * Checks which texts of a card are reported as lost, when printed and when shown in the window.
 * Each case starts from a new document, changes a few fields and passes it with a card and a
 * placement to TextBands::lostOnCard; lossesOf turns the answer into short strings that can be
 * compared as a list, order included.
 */
#include "document/LabelDocument.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "render/TextBands.h"
#include "support/TestSupport.h"
#include "support/TrackLists.h"

#include <QTest>

using namespace tavori;

namespace {
// Names the texts that lose something, with their loss: "index 13/0".
QStringList lossesOf(const LabelDocument& doc, const CardGeometry::CardSide& card,
                     TextPlacement placement)
{
    QStringList out;
    // The first number counts lost lines, but the second is only a flag: "title 0/1" means that
    // some characters were cut, not that one was.
    for (const TextBands::Loss& l : TextBands::lostOnCard(doc, card, placement))
        out << QStringLiteral("%1 %2/%3").arg(l.element).arg(l.loss.lines).arg(l.loss.chars > 0);
    return out;
}
} // namespace

class tst_TextBands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    // Something is reported exactly when some text of the card is lost.
    void lossesOfACard_data()
    {
        QTest::addColumn<LabelDocument>("doc");
        QTest::addColumn<bool>("rear");
        QTest::addColumn<QStringList>("paper");
        LabelDocument base;
        RunState state;
        NewDocument(base, state);
        // Changes a copy, so no row inherits the edits of another.
        const auto with = [&](auto change) {
            LabelDocument d = base;
            change(d);
            return d;
        };
        QTest::newRow("new label") << base << false << QStringList();
        QTest::newRow("15 tracks")
            << with([](auto& d) { d.strIndex = test::shortTracks(15); }) << false << QStringList();
        // Stands against the next row: the same tracks lose 13 lines here and none once
        // intIndexFit is 1.
        QTest::newRow("30 tracks") << with([](auto& d) { d.strIndex = test::shortTracks(30); })
                                   << false << QStringList{"index 13/0"};
        QTest::newRow("30 tracks fitted") << with([](auto& d) {
            d.strIndex = test::shortTracks(30);
            d.intIndexFit = 1;
        }) << false << QStringList();
        // Fitting has its limit: on the rear card 150 tracks still lose 25 lines.
        QTest::newRow("150 tracks fitted") << with([](auto& d) {
            d.strIndex = test::shortTracks(150);
            d.intIndexFit = 1;
        }) << true << QStringList{"index 25/0"};
        // An index that is not shown cannot lose anything, however long it is.
        QTest::newRow("30 tracks, index not shown") << with([](auto& d) {
            d.strIndex = test::shortTracks(30);
            d.intIndexAlign = 3;
        }) << false << QStringList();
        QTest::newRow("a title too wide") << with([](auto& d) {
            d.strTitle = QString(40, QChar(u'題'));
            d.intTitleAlign = 1;
        }) << false << QStringList{"title 0/1"};
        // The offset leaves room for one of the two lines, so a whole line is lost and no
        // characters are cut.
        QTest::newRow("a title below its offset") << with([](auto& d) {
            d.strTitle = QStringLiteral("One\r\nTwo");
            d.sngTitlePos = 12;
        }) << false << QStringList{"title 1/0"};
        // The one text is reported twice, as two spine entries on the rear card.
        QTest::newRow("a spine title too long") << with([](auto& d) {
            d.strRear = QString(50, QChar(u'背'));
            d.intSealCount = 0;
        }) << true << QStringList{"spine 0/1", "spine 0/1"};
        // The seal takes its text from strRear too, and with intSealCount at 2 the front card
        // reports it twice.
        QTest::newRow("seal lines of it on the front") << with([](auto& d) {
            d.strRear = QString(50, QChar(u'背'));
            d.intSealCount = 2;
        }) << false << QStringList{"seal 0/1", "seal 0/1"};
    }
    void lossesOfACard()
    {
        QFETCH(LabelDocument, doc);
        QFETCH(bool, rear);
        QFETCH(QStringList, paper);
        const auto& card = rear ? CardGeometry::rearCard() : CardGeometry::frontCard();
        QCOMPARE(lossesOf(doc, card, TextPlacement::Printed), paper);
        // The summed loss must agree with the list: any() is true exactly when a row expects an
        // entry.
        QCOMPARE(TextBands::total(TextBands::lostOnCard(doc, card, TextPlacement::Printed)).any(),
                 !paper.isEmpty());
    }

    // The window wraps what paper cuts at the side: a line too long for the
    // index stands whole in the window, over more rows.
    void theWindowWraps()
    {
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.strIndex = QString(60, QChar(u'曲'));
        QCOMPARE(lossesOf(doc, CardGeometry::frontCard(), TextPlacement::Printed),
                 QStringList{"index 0/1"});
        // Only the placement differs from the check above, so the wrapping alone removes the loss.
        QCOMPARE(lossesOf(doc, CardGeometry::frontCard(), TextPlacement::Wrapped), QStringList());
    }
};

// Measuring text needs the GUI application that this main() creates.
QTEST_MAIN(tst_TextBands)
#include "tst_TextBands.moc"
