/*
 * Checks what happens to a track list too long for its index band, on paper, in the window and in
 * the warnings. Fixtures build a LabelDocument with numbered tracks, which then goes one of three
 * ways: to the program run as a separate process whose PDF is read back word by word, to the Draw
 * and Print functions whose placed texts are compared, or to cmdPrint with scripted answers. The
 * track numbers tie printed words back to list entries. The expected losses rest on two capacities
 * of the layout 1 band: 17 lines unfitted and 125 fitted.
 */
#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/MessageBoxes.h"
#include "render/CardPrintSurface.h"
#include "render/CardView.h"
#include "render/DrawFront.h"
#include "render/DrawRear.h"
#include "render/IndexFit.h"
#include "render/PreviewDescription.h"
#include "render/PreviewElements.h"
#include "render/PreviewPicture.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"
#include "support/TrackLists.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {
// The index bands of the two cards in layout 1 (millimetres from the page's corner).
const QRectF kFrontIndex(5.5, 25.5, 116, 59);
// The rear band has the size of the front one but starts 6 mm lower, so a test that mixed up the
// sides would fail on position.
const QRectF kRearIndex(5.5, 31.5, 116, 59);
// 6 pt, less what poppler's box of a word may round away.
constexpr double kSmallestWordMm = 6 * 25.4 / 72 * 0.95;

// The token a track line starts with: its number, which no other word of the card holds.
QString keyOf(const QString& line)
{
    // Takes what stands before the first space, so "7 Song" gives "7"; a line without a space
    // comes back whole.
    return line.section(QLatin1Char(' '), 0, 0);
}

// A printed track line: its words from its number to the next number.
struct PrintedLine
{
    // Set when the line is opened; later words only widen the box and may lower smallestHeight.
    QString key;
    QRectF box;
    // The large start value loses against a real height in std::min; printedLines replaces it at
    // once with the height of the key's own word.
    double smallestHeight = 1e9;
};

// Groups words into lines in the order they come: a word found in keys opens a line, and another
// word joins the latest line if their tops are less than 0.5 mm apart. Other words, such as titles
// or anything before the first key, are dropped. A track printed twice opens two lines, which is
// how the callers' size checks notice duplicates.
QList<PrintedLine> printedLines(const QList<test::PdfWord>& words, const QSet<QString>& keys)
{
    QList<PrintedLine> lines;
    for (const test::PdfWord& w : words) {
        const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
        if (keys.contains(w.text)) {
            lines.append(PrintedLine{w.text, box, box.height()});
        } else if (!lines.isEmpty() && qAbs(lines.last().box.top() - box.top()) < 0.5) {
            // The union can raise the line's top, and the next word is measured against the new
            // one. With tops 30.0 and 29.7 the line's top becomes 29.7, and a word at 30.25 is
            // then 0.55 mm away and stays out.
            lines.last().box = lines.last().box.united(box);
            // Heights are compared word by word, because the height of the united box would hide a
            // small word beside a larger one.
            lines.last().smallestHeight = std::min(lines.last().smallestHeight, box.height());
        }
    }
    return lines;
}

QString describeRect(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

// Qt Test runs each slot once per row of the _data slot that shares its name, or once if there is
// none. The slots build their own documents and directories, so rows do not depend on their order.
class tst_LongIndex : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set before any test touches a printer, so that CUPS is looked for at this path and the
        // machine's own printers do not affect the results.
        qputenv("CUPS_SERVER", "/nonexistent/tavori-test/cups.sock");
        test::initFonts();
    }

    // A long list printed with --fit: every track once, inside the index
    // band, no two lines over each other, no word smaller than 6 pt; what
    // five columns of 6 pt cannot hold is left off and said on standard error.
    void printsEveryTrack_data()
    {
        // The lost column counts the tracks expected to be left off; 0 also demands that standard
        // error does not speak of lines that do not fit.
        QTest::addColumn<QString>("index");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("lost");
        QTest::newRow("30 short") << test::shortTracks(30) << qint16(0) << "A" << 0;
        QTest::newRow("30 short, centred, rear") << test::shortTracks(30) << qint16(1) << "B" << 0;
        QTest::newRow("60 short") << test::shortTracks(60) << qint16(0) << "A" << 0;
        QTest::newRow("60 short, right") << test::shortTracks(60) << qint16(2) << "A" << 0;
        QTest::newRow("25 long") << test::longTracks(25) << qint16(0) << "A" << 0;
        QTest::newRow("25 long, rear") << test::longTracks(25) << qint16(1) << "B" << 0;
        // Of 150 tracks 125 print, 25 to a column over five columns, which leaves 25 lost.
        QTest::newRow("150 short") << test::shortTracks(150) << qint16(0) << "A" << 25;
    }
    void printsEveryTrack()
    {
        QFETCH(QString, index);
        QFETCH(qint16, align);
        QFETCH(QString, side);
        QFETCH(int, lost);
        QTemporaryDir dir;
        LabelDocument doc = test::newLabel();
        doc.strIndex = index;
        doc.intIndexAlign = align;
        const QString label = test::writeLabelFile(doc, dir.path(), QStringLiteral("long.cdb"));
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        // Fitting is requested by the --fit argument, as this test does not set intIndexFit in the
        // document. The --side value must match the band chosen further down.
        const test::ProcessResult run =
            test::runTavori({"--pdf", pdf, "--side", side, "--fit", label}, dir.path());
        // Lost lines are a warning and not a failure: the exit code is 0 for the row that loses 25
        // tracks too.
        QCOMPARE(run.exitCode, 0);
        const QString said = QString::fromUtf8(run.err);
        QCOMPARE(said.contains(QStringLiteral("入りきりません")), lost > 0);
        // The first check only settles whether there is a warning; this one pins the number in it.
        if (lost > 0)
            QVERIFY2(said.contains(QStringLiteral("インデックス: %1 行が入りきりません").arg(lost)),
                     qPrintable(said));

        const QStringList tracks = indexLines(index);
        QSet<QString> keys;
        for (const QString& t : tracks)
            keys.insert(keyOf(t));
        // The keys must be distinct, or two tracks would share a number and a printed line could
        // not be traced to one of them.
        QCOMPARE(keys.size(), tracks.size());
        const QList<PrintedLine> lines = printedLines(test::pdfWords(pdf), keys);
        // Catches missing and repeated tracks alike, and makes tracks.at(i) below a valid index.
        QCOMPARE(lines.size(), tracks.size() - lost);
        const QRectF band = side == QLatin1String("A") ? kFrontIndex : kRearIndex;
        // Printed line i must be track i of the list, so what is lost has to come off the end:
        // with 150 tracks, the first 125 remain.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const PrintedLine& l = lines.at(i);
            // Once each, in the order of the list.
            QCOMPARE(l.key, keyOf(tracks.at(i)));
            QVERIFY2(band.adjusted(-0.3, -0.3, 0.3, 0.3).contains(l.box),
                     qPrintable(l.key + QLatin1Char(' ') + describeRect(l.box)));
            // The limit is 6 pt, or 2.117 mm, less 5 percent: about 2.01 mm.
            QVERIFY2(l.smallestHeight >= kSmallestWordMm,
                     qPrintable(l.key + QStringLiteral(" %1 mm").arg(l.smallestHeight)));
            // Starting from j = 0 and stopping before i compares each pair of lines once.
            for (qsizetype j = 0; j < i; ++j) {
                const QRectF overlap = l.box.intersected(lines.at(j).box);
                // Two lines collide only if they share at least 0.1 mm of width and 0.3 mm of
                // height. Neighbours in different columns share no width, and stacked lines may
                // touch by 0.2 mm, since word boxes can be taller than the ink.
                QVERIFY2(overlap.width() < 0.1 || overlap.height() < 0.3,
                         qPrintable(l.key + QStringLiteral(" over ") + lines.at(j).key));
            }
        }
    }

    // The DVD insert's back panel is large enough for 150 tracks: fitted,
    // every one prints, none over another, none smaller than 6 pt, and none
    // is reported dropped; without fitting most are.
    void theDvdInsertHoldsThemAll()
    {
        QTemporaryDir dir;
        LabelDocument doc = test::newLabel();
        doc.strIndex = test::shortTracks(150);
        const QString label = test::writeLabelFile(doc, dir.path(), QStringLiteral("dvd.cdb"));
        const QString pdf = dir.filePath(QStringLiteral("dvd.pdf"));
        // Both runs write to the same PDF path. Only the second, fitted one is read back, so the
        // order of the runs matters.
        const test::ProcessResult plain =
            test::runTavori({"--pdf", pdf, "--card", "dvd", label}, dir.path());
        QCOMPARE(plain.exitCode, 0);
        // The message is searched for as raw bytes in standard error, which works as long as both
        // are UTF-8.
        QVERIFY2(plain.err.contains("印刷されません"), plain.err.constData());
        const test::ProcessResult run =
            test::runTavori({"--pdf", pdf, "--card", "dvd", "--fit", label}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains("印刷されません"), run.err.constData());
        const QStringList tracks = indexLines(doc.strIndex);
        QSet<QString> keys;
        for (const QString& t : tracks)
            keys.insert(keyOf(t));
        // Position is not checked here, because the band constants hold for the layout 1 cards and
        // not for this insert.
        const QList<PrintedLine> lines = printedLines(test::pdfWords(pdf), keys);
        QCOMPARE(lines.size(), tracks.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.at(i).key, keyOf(tracks.at(i)));
            QVERIFY(lines.at(i).smallestHeight >= kSmallestWordMm);
            for (qsizetype j = 0; j < i; ++j) {
                const QRectF overlap = lines.at(i).box.intersected(lines.at(j).box);
                QVERIFY(overlap.width() < 0.1 || overlap.height() < 0.3);
            }
        }
    }

    // The window shows the lines paper prints: the same texts, in the same
    // order, each at the same place and line height.
    void theWindowShowsTheSameLines_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<bool>("rear");
        QTest::newRow("30 short") << test::shortTracks(30) << qint16(0) << false;
        QTest::newRow("60 short, centred") << test::shortTracks(60) << qint16(1) << false;
        QTest::newRow("150 short, rear") << test::shortTracks(150) << qint16(0) << true;
        QTest::newRow("25 long, right") << test::longTracks(25) << qint16(2) << false;
    }
    void theWindowShowsTheSameLines()
    {
        QFETCH(QString, index);
        QFETCH(qint16, align);
        QFETCH(bool, rear);
        LabelDocument doc = test::newLabel();
        doc.strIndex = index;
        doc.intIndexAlign = align;
        // Here the document itself asks for fitting, with no command line involved.
        doc.intIndexFit = 1;
        RunState state;
        state.intWithPicture = 0;
        ScriptedMessageBoxes messages;
        QObject owner;
        const PreviewElements e = PreviewElements::create(&owner);
        CardPrintSurface paper(1200, 1200);
        if (rear) {
            // Print receives Picture1 from the elements that Draw has just worked on, so drawing
            // comes first on both sides.
            DrawRear(e, doc, messages);
            PrintRear(doc, state, paper, *e.Picture1);
        } else {
            DrawFront(e, doc, messages);
            PrintFront(doc, state, paper, *e.Picture1);
        }
        const QRectF band = rear ? kRearIndex : kFrontIndex;
        // Keeps the texts whose top-left corner lies in the band, in their original order. This
        // drops the card's other texts, while a line that starts inside and runs out is still
        // compared.
        const auto inBand = [&](const CardDescription& card) {
            QList<CardDescription::PlacedText> texts;
            for (const CardDescription::PlacedText& t : card.placedTexts()) {
                if (band.contains(t.topLeft))
                    texts.append(t);
            }
            return texts;
        };
        const QList<CardDescription::PlacedText> window = inBand(describePreview(e));
        const QList<CardDescription::PlacedText> printed = inBand(paper.description());
        // The shortest list has 25 tracks, so this keeps two empty results from passing as equal.
        QVERIFY(printed.size() >= 25);
        // The loop indexes both lists by the length of printed, so equal sizes must be settled
        // first.
        QCOMPARE(window.size(), printed.size());
        for (qsizetype i = 0; i < printed.size(); ++i) {
            QCOMPARE(window.at(i).text, printed.at(i).text);
            // The window's box stands on whole pixels (0.26 mm at 96 dpi).
            QVERIFY2(QLineF(window.at(i).topLeft, printed.at(i).topLeft).length() < 0.3,
                     qPrintable(printed.at(i).text));
            QVERIFY(qAbs(window.at(i).lineSpacingMm - printed.at(i).lineSpacingMm) < 1e-9);
        }
    }

    // The window marks the corner of a band that loses text, and the mark's
    // tooltip says how much; a fitted list that fits has no mark.
    void theWindowMarksWhatIsLost_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QString>("note");
        QTest::newRow("15") << 15 << false << QString();
        // Unfitted, the band holds 17 lines, so 30 tracks lose 13.
        QTest::newRow("30") << 30 << false << QStringLiteral("13 行が入りきりません");
        QTest::newRow("30 fitted") << 30 << true << QString();
        QTest::newRow("150 fitted") << 150 << true << QStringLiteral("25 行が入りきりません");
    }
    void theWindowMarksWhatIsLost()
    {
        QFETCH(int, tracks);
        QFETCH(bool, fit);
        QFETCH(QString, note);
        LabelDocument doc = test::newLabel();
        doc.strIndex = test::shortTracks(tracks);
        doc.intIndexFit = fit ? 1 : 0;
        ScriptedMessageBoxes messages;
        CardView view;
        view.resize(600, 700);
        DrawFront(view.elements(), doc, messages);
        // Turns millimetres into widget pixels, cutting off fractions. At 96 dpi the corner probe
        // at 120.5 mm, 83.5 mm becomes pixel 455, 315, which lies within the 600 by 700 view.
        const auto at = [&](double xMm, double yMm) {
            return QPoint(int(xMm * view.logicalDpiX() / 25.4),
                          int(yMm * view.logicalDpiY() / 25.4));
        };
        // Just inside the band's bottom-right corner, and in the middle of the band.
        QCOMPARE(view.noteAt(at(kFrontIndex.right() - 1, kFrontIndex.bottom() - 1)), note);
        // The middle must stay without a tooltip even when lines are lost, so the note belongs to
        // the mark and not to the whole band.
        QCOMPARE(view.noteAt(at(kFrontIndex.center().x(), kFrontIndex.center().y())), QString());
        // One note for the band, however many lines it loses.
        QCOMPARE(view.description().notes.size(), note.isEmpty() ? size_t(0) : size_t(1));
    }

    // The print command warns exactly when some text of the card is lost,
    // and prints only when the user goes on.
    void printWarnsOfWhatIsLost_data()
    {
        QTest::addColumn<LabelDocument>("doc");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("warning"); // empty: none
        QTest::addColumn<MsgAnswer>("answer");
        LabelDocument base = test::newLabel();
        base.strRear = QStringLiteral("SPINE");
        base.intSealCount = 0;
        // Changes a copy of base, so a row differs from it only by its own change and cannot
        // affect later rows.
        const auto with = [&](auto change) {
            LabelDocument d = base;
            change(d);
            return d;
        };
        const auto tracks = [&](int n, bool fit) {
            return with([=](LabelDocument& d) {
                d.strIndex = test::shortTracks(n);
                d.intIndexFit = fit ? 1 : 0;
            });
        };
        QTest::newRow("15 tracks") << tracks(15, false) << "A" << QString() << MsgAnswer::Ok;
        QTest::newRow("15 tracks fitted") << tracks(15, true) << "A" << QString() << MsgAnswer::Ok;
        QTest::newRow("30 tracks, go on")
            << tracks(30, false) << "A" << QStringLiteral("インデックス: 13 行が入りきりません")
            << MsgAnswer::Ok;
        // The index is on both cards, so its loss is reported for side B as well.
        QTest::newRow("30 tracks, stop")
            << tracks(30, false) << "B" << QStringLiteral("インデックス: 13 行が入りきりません")
            << MsgAnswer::Cancel;
        QTest::newRow("30 tracks fitted") << tracks(30, true) << "A" << QString() << MsgAnswer::Ok;
        QTest::newRow("60 tracks fitted") << tracks(60, true) << "B" << QString() << MsgAnswer::Ok;
        QTest::newRow("150 tracks fitted")
            << tracks(150, true) << "A" << QStringLiteral("インデックス: 25 行が入りきりません")
            << MsgAnswer::Ok;
        // Only the start of the warning is given, so the wording after the colon is left open.
        QTest::newRow("a title too wide")
            << with([](LabelDocument& d) { d.strTitle = QString(40, QChar(u'題')); }) << "A"
            << QStringLiteral("タイトル: ") << MsgAnswer::Ok;
        QTest::newRow("a spine title too long on the rear")
            << with([](LabelDocument& d) { d.strRear = QString(50, QChar(u'背')); }) << "B"
            << QStringLiteral("背表紙: ") << MsgAnswer::Cancel;
        // The same spine text draws a warning on side B but not here: only losses on the side
        // being printed count.
        QTest::newRow("the same spine title on the front")
            << with([](LabelDocument& d) { d.strRear = QString(50, QChar(u'背')); }) << "A"
            << QString() << MsgAnswer::Ok;
    }
    void printWarnsOfWhatIsLost()
    {
        QFETCH(LabelDocument, doc);
        QFETCH(QString, side);
        QFETCH(QString, warning);
        QFETCH(MsgAnswer, answer);
        test::BasicTestWindow<ScriptedMessageBoxes> f(test::Start::Up);
        QTemporaryDir dir;
        f.state.strPath = dir.path() + QLatin1Char('/');
        f.state.strFileName = QStringLiteral("mine.cdb");
        f.doc = doc;
        f.state.strSide = side;
        const QString out = dir.filePath(QStringLiteral("printed.pdf"));
        // Printing goes to a file, whose existence later shows whether anything was printed.
        f.window.printer().setOutputFileName(out);
        // Queued before the command starts, because the question is asked and answered inside
        // cmdPrint.
        f.messages.answers.enqueue(answer);
        cmdPrint(f.window.session(), false);

        if (warning.isEmpty()) {
            QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join(u'|')));
        } else {
            // One box must have come, and the check also guards the call to first() on what could
            // be an empty list.
            QCOMPARE(f.messages.shown.size(), 1);
            const Message& m = f.messages.shown.first();
            QVERIFY2(m.text.contains(warning), qPrintable(m.text));
            QVERIFY(m.text.endsWith(QStringLiteral("このまま印刷しますか？")));
            QCOMPARE(m.buttons, MsgButtons::OkCancel);
            QCOMPARE(m.icon, MsgIcon::Exclamation);
        }
        // Without a warning the queued answer plays no part. With one, Ok gives both the PDF and
        // the backup, and Cancel gives neither.
        const bool printed = warning.isEmpty() || answer == MsgAnswer::Ok;
        QCOMPARE(QFile::exists(out), printed);
        // A print that stops at the warning writes no backup either.
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("backup.cdb"))), printed);
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_LongIndex)
#include "tst_LongIndex.moc"
