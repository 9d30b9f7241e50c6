/*
 * Runs the database dialog against a real database file in a temporary current directory, new for
 * each test function and data row. Fixture fills the file, closes it and opens the dialog over a
 * document, scripted message boxes and a redraw counter; tests needing other contents, a lock or
 * no file build the dialog themselves. They find widgets by object name, click them, then compare
 * the title box, the document and the records read back through a separate LabelDatabase. The
 * locking tests hold the file with a plain QSQLITE connection, whose queries and handles must be
 * gone before removeDatabase.
 */
#include "dialogs/frmDataBase.h"
#include "document/database/LabelDatabase.h"
#include "platform/MessageBoxes.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>

using namespace tavori;

namespace {
// The name is relative, so it means a file in whatever temporary directory is current at that
// moment.
const QString kDb = QStringLiteral("Tavodb.mdb");

// Fields besides the three stored texts are filled as well, so comparing whole documents shows
// whether a command touched the fonts, picture, layout or colour. The index uses CR LF between its
// lines.
LabelDocument sampleLabel()
{
    LabelDocument doc;
    doc.strTitle = QStringLiteral("Title");
    doc.strTitleFont = QStringLiteral("ＭＳ 明朝");
    doc.intTitleSize = 20;
    doc.strRear = QStringLiteral("Spine");
    doc.strIndex = QStringLiteral("1. one\r\n2. two");
    doc.strPicture = QStringLiteral("default.bmp");
    doc.intLayout = 2;
    doc.lngTitleColor = 0x00FF0000;
    return doc;
}

// The dialog over a database holding a record for each title, in order.
struct Fixture
{
    // The dialog works on this document and these message boxes directly, not on copies. They are
    // declared before it, so they are destroyed after it.
    LabelDocument doc = sampleLabel();
    ScriptedMessageBoxes messages;
    int redraws = 0;
    std::unique_ptr<frmDataBase> dialog;

    explicit Fixture(const QStringList& titles = {})
    {
        LabelDatabase::createEmpty(kDb);
        {
            // The block ends this access to the file before the dialog opens it.
            LabelDatabase db(kDb);
            // The title "A" gives the record "A", "A index", "A rear", so a test can work out all
            // three texts from the title.
            for (const QString& t : titles)
                db.addNew(
                    LabelRecord{t, t + QStringLiteral(" index"), t + QStringLiteral(" rear")});
        }
        // The callback keeps the address of this Fixture, so the object has to stay where it was
        // built.
        dialog = std::make_unique<frmDataBase>(doc, messages, [this] { ++redraws; });
    }
    QString shownTitle() const
    {
        // toPlainText() separates lines with a bare LF, while the records use CR LF, so the
        // expected strings differ between box and record.
        return dialog->findChild<QPlainTextEdit*>("Text1")->toPlainText();
    }
    // QAbstractButton covers the push buttons and the navigator's buttons alike. The name must
    // belong to a button in the dialog.
    void click(const char* name) { dialog->findChild<QAbstractButton*>(name)->click(); }
    // Command5 searches from the first record, Command1 from the one after the current record.
    void search(const QString& text, const char* button = "Command5")
    {
        dialog->findChild<QLineEdit*>("Text2")->setText(text);
        click(button);
    }
    QList<LabelRecord> stored() const
    {
        // Reading through a separate LabelDatabase shows what has reached the file; an edit still
        // waiting in the title box does not appear here.
        LabelDatabase db(kDb);
        QList<LabelRecord> out;
        db.moveFirst();
        // The count bounds the loop, so an empty table gives an empty list and currentRecord() is
        // not dereferenced.
        for (int i = db.count(); i > 0; --i) {
            out << *db.currentRecord();
            db.moveNext();
        }
        return out;
    }
};
} // namespace

class tst_frmDataBase : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    void initTestCase() { test::initFonts(); }
    // emplace() makes a new directory and returns a reference to it, so no test sees the file of
    // another.
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void cleanup() { m_dir.reset(); }

    void controls()
    {
        Fixture f({QStringLiteral("first"), QStringLiteral("second")});
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("データベース操作"));
        QVERIFY(!f.dialog->isModal());
        const QList<QPair<const char*, QString>> captions{{"Command5", "検索開始"},
                                                          {"Command1", "次を検索"},
                                                          {"Command2", "データベース追加"},
                                                          {"Command3", "データベース読込"},
                                                          {"Command4", "データベース削除"}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(f.dialog->findChild<QPushButton*>(name)->text(), caption);
        QVERIFY(f.dialog->findChild<QWidget*>("DataLabel"));
        QCOMPARE(f.dialog->findChild<QLabel*>("DataLabelCaption")->text(),
                 QStringLiteral("データベースファイル=Tavodb.mdb"));
        QVERIFY(f.dialog->findChild<QLineEdit*>("Text2")->text().isEmpty());
        // The first record is current when the dialog opens.
        QCOMPARE(f.shownTitle(), QStringLiteral("first"));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void navigator()
    {
        Fixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The navigator stops at both ends and does not wrap: a third Next stays on C, and
        // Previous on A stays on A.
        const QList<QPair<const char*, QString>> steps{
            {"DataLabelNext", "B"},    {"DataLabelNext", "C"},     {"DataLabelNext", "C"},
            {"DataLabelFirst", "A"},   {"DataLabelPrevious", "A"}, {"DataLabelLast", "C"},
            {"DataLabelPrevious", "B"}};
        for (const auto& [button, title] : steps) {
            f.click(button);
            QCOMPARE(f.shownTitle(), title);
        }
    }

    void addStoresTheLabel()
    {
        Fixture f({QStringLiteral("old")});
        // Two clicks store two equal records; the add does not look for duplicates.
        f.click("Command2");
        f.click("Command2");
        const LabelRecord label{f.doc.strTitle, f.doc.strIndex, f.doc.strRear};
        QCOMPARE(f.stored(), (QList<LabelRecord>{{"old", "old index", "old rear"}, label, label}));
        QCOMPARE(f.shownTitle(), QStringLiteral("Title")); // the record just added
        // With no empty text there is no placeholder to fill in, so adding leaves the document as
        // it was and asks for no redraw.
        QCOMPARE(f.doc, sampleLabel());
        QCOMPARE(f.redraws, 0);
    }

    void addWritesPlaceholders_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("rear");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << QStringList{"No Title", "No Index", "No Rear Title"};
        QTest::newRow("title empty") << ""
                                     << "I"
                                     << "R" << QStringList{"No Title", "I", "R"};
        QTest::newRow("spine empty") << "T"
                                     << "I"
                                     << "" << QStringList{"T", "I", "No Rear Title"};
    }
    void addWritesPlaceholders()
    {
        QFETCH(QString, title);
        QFETCH(QString, index);
        QFETCH(QString, rear);
        QFETCH(QStringList, expected);
        // The dialog starts over an empty table, so the record added is the whole content of the
        // file.
        Fixture f;
        f.doc.strTitle = title;
        f.doc.strIndex = index;
        f.doc.strRear = rear;
        f.click("Command2");
        const LabelRecord want{expected[0], expected[1], expected[2]};
        QCOMPARE(f.stored(), QList<LabelRecord>{want});
        // The placeholders go into the document too, not just into the record: an empty title
        // becomes "No Title" in both.
        QCOMPARE((LabelRecord{f.doc.strTitle, f.doc.strIndex, f.doc.strRear}), want);
        QCOMPARE(f.shownTitle(), expected[0]);
    }

    void loadReplacesThreeTexts()
    {
        Fixture f({QStringLiteral("A"), QStringLiteral("B\r\nsecond line")});
        f.click("DataLabelLast");
        f.click("Command3");
        // The expected document starts as a full copy and three texts are replaced, so a load that
        // changed any other field would fail the comparison.
        LabelDocument want = sampleLabel();
        want.strTitle = QStringLiteral("B\r\nsecond line");
        want.strIndex = QStringLiteral("B\r\nsecond line index");
        want.strRear = QStringLiteral("B\r\nsecond line rear");
        QCOMPARE(f.doc, want);
        QCOMPARE(f.redraws, 1);
        // The document keeps the CR LF of the record, while the box shows the same break as LF.
        QCOMPARE(f.shownTitle(), QStringLiteral("B\nsecond line"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown"); // after 検索開始, then each 次を検索
        // The apostrophe must not end an SQL string. The second entry repeats the title because a
        // search with no later match stays on the current record.
        QTest::newRow("apostrophe") << "'s" << QStringList{"Rock's", "Rock's"};
        // As an SQL wildcard the percent sign would let "50 off", which comes earlier, match
        // first.
        QTest::newRow("percent") << "50%" << QStringList{"50% off", "50% off"};
        // As a wildcard the underscore would stand for any character, and "axb" would be found
        // before "a_b".
        QTest::newRow("underscore") << "a_b" << QStringList{"a_b", "a_b"};
        // The matches come in record order. After "Rondo" nothing is left, so the last click stays
        // there and does not start over.
        QTest::newRow("next matches")
            << "o" << QStringList{"Rock's", "50 off", "50% off", "Rondo", "Rondo"};
        QTest::newRow("no match") << "zz" << QStringList{"first", "first"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Fixture f({QStringLiteral("first"), QStringLiteral("Rock's"), QStringLiteral("50 off"),
                   QStringLiteral("50% off"), QStringLiteral("axb"), QStringLiteral("a_b"),
                   QStringLiteral("Rondo")});
        f.search(text, "Command5");
        QCOMPARE(f.shownTitle(), shown[0]);
        for (qsizetype i = 1; i < shown.size(); ++i) {
            f.click("Command1");
            QCOMPARE(f.shownTitle(), shown[i]);
        }
        QCOMPARE(f.doc, sampleLabel());
        QCOMPARE(f.redraws, 0);
        QVERIFY(f.messages.shown.isEmpty());
        // All seven records are still there, so searching neither adds nor removes any.
        QCOMPARE(f.stored().size(), 7);
    }

    // With "曲目も検索" ticked the search looks in the track lists too, by the
    // same rules, and says where each record found matched.
    void searchTrackLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ticked");
        // Each entry joins the title box and the match line with a bar, so "Memories|" means that
        // the match line is empty.
        QTest::addColumn<QStringList>("shown"); // title | match, 検索開始 then 次を検索
        // Letter case does not matter: "memor" finds "Memories". The track "MEMORIES" of the
        // earlier record Summer is passed over because the box is not ticked.
        QTest::newRow("title only")
            << "memor" << false
            << QStringList{"Memories|", "Memories|「memor」はこれより後にありません。"};
        // Records are visited in file order, whether title or track matched, so Summer comes
        // before Memories despite its match being in the tracks.
        QTest::newRow("title and tracks")
            << "memor" << true
            << QStringList{"Summer|曲目で一致:\n2. MEMORIES", "Memories|タイトルで一致",
                           "Memories|「memor」はこれより後にありません。"};
        QTest::newRow("2 characters")
            << "ri" << true
            << QStringList{"Summer|曲目で一致:\n2. MEMORIES", "Memories|タイトルで一致",
                           "Winter|曲目で一致:\n1. 100% Right"};
        QTest::newRow("percent in a track")
            << "0%" << true << QStringList{"Winter|曲目で一致:\n1. 100% Right"};
        // This text runs over a line break, so no single track line holds it and the match line
        // names the track list without quoting a line.
        QTest::newRow("across track lines")
            << "Sun\r\n2." << true << QStringList{"Summer|曲目で一致"};
        // The two buttons word a miss differently: the first says the text is not found, the
        // second that there is none after this record. The record shown stays Summer both times.
        QTest::newRow("no match") << "zzz" << true
                                  << QStringList{"Summer|「zzz」は見つかりません。",
                                                 "Summer|「zzz」はこれより後にありません。"};
        // The line of an earlier match does not stay beside a record it is not about.
        QTest::newRow("match, then none after it")
            << "0%" << true
            << QStringList{"Winter|曲目で一致:\n1. 100% Right",
                           "Winter|「0%」はこれより後にありません。"};
    }
    void searchTrackLists()
    {
        QFETCH(QString, text);
        QFETCH(bool, ticked);
        QFETCH(QStringList, shown);
        LabelDatabase::createEmpty(kDb);
        {
            LabelDatabase db(kDb);
            // Fixture derives the index from the title, so these records are written by hand to
            // have track lists of their own.
            db.addNew({QStringLiteral("Summer"), QStringLiteral("1. Sun\r\n2. MEMORIES"), {}});
            db.addNew({QStringLiteral("Memories"), QStringLiteral("1. none"), {}});
            db.addNew({QStringLiteral("Winter"), QStringLiteral("1. 100% Right\r\n2. Snow"), {}});
        }
        LabelDocument doc = sampleLabel();
        ScriptedMessageBoxes messages;
        frmDataBase dialog(doc, messages, [] {});
        auto* tick = dialog.findChild<QCheckBox*>("chkIndex");
        QVERIFY(tick);
        QCOMPARE(tick->text(), QStringLiteral("曲目も検索"));
        // The box starts unticked, so titles alone are searched until the user asks for more.
        QVERIFY(!tick->isChecked());
        tick->setChecked(ticked);
        dialog.findChild<QLineEdit*>("Text2")->setText(text);
        // Reads both widgets anew at each call, so it gives the state after the latest click.
        const auto now = [&] {
            return dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText() + QLatin1Char('|') +
                   dialog.findChild<QLabel*>("lblMatch")->text();
        };
        dialog.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(now(), shown[0]);
        for (qsizetype i = 1; i < shown.size(); ++i) {
            dialog.findChild<QPushButton*>("Command1")->click();
            QCOMPARE(now(), shown[i]);
        }
        QVERIFY(messages.shown.isEmpty());
    }

    // The next search starts after the current record, however it became current.
    void nextAfterNavigation()
    {
        Fixture f({QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3")});
        f.click("DataLabelNext");
        // Next makes x2 current, and Command1 is used without Command5 before it. A search that
        // kept its own position or began at the top would show x1 or x2, not x3.
        f.search(QStringLiteral("x"), "Command1");
        QCOMPARE(f.shownTitle(), QStringLiteral("x3"));
    }

    void deleteMovesToTheFirstRecord()
    {
        Fixture f({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // The steps run as follows: C is deleted and A shown, Next goes to B, B is deleted and A
        // shown, then A is deleted and the box is empty.
        f.click("DataLabelLast");
        f.click("Command4");
        QCOMPARE(f.shownTitle(), QStringLiteral("A"));
        f.click("DataLabelNext");
        f.click("Command4");
        QCOMPARE(f.shownTitle(), QStringLiteral("A"));
        f.click("Command4");
        QCOMPARE(f.shownTitle(), QString());
        QVERIFY(f.stored().isEmpty());
        // Deleting asks no question, and the last record goes without a message as well.
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.doc, sampleLabel());
    }

    // An edit of the title box reaches its record when another record becomes
    // current, before a load, and when the dialog closes.
    void titleEditWrittenBack()
    {
        Fixture f({QStringLiteral("A"), QStringLiteral("B")});
        auto* text1 = f.dialog->findChild<QPlainTextEdit*>("Text1");
        text1->setPlainText(QStringLiteral("A edited\nline 2"));
        // setPlainText() clears the modified flag, so it is set by hand to make the new text count
        // as a user's edit.
        text1->document()->setModified(true);
        f.click("DataLabelNext");
        // Line breaks typed as LF are stored as CR LF, the form the other texts use.
        QCOMPARE(f.stored().value(0).Title, QStringLiteral("A edited\r\nline 2"));

        // Real key presses replace the selected "B" and set the modified flag themselves.
        text1->selectAll();
        QTest::keyClicks(text1, QStringLiteral("B typed"));
        // The load has to write the edit first and then read the record; in the other order the
        // document would get the old title "B".
        f.click("Command3");
        QCOMPARE(f.doc.strTitle, QStringLiteral("B typed"));

        QTest::keyClicks(text1, QStringLiteral("!"));
        f.dialog->close();
        QCOMPARE(f.stored().value(1).Title, QStringLiteral("B typed!"));
        // The write-back changes the title alone; the index keeps its text.
        QCOMPARE(f.stored().value(1).Index, QStringLiteral("B index"));
    }

    void emptyTableAndEmptyFields()
    {
        Fixture f;
        // Each button but Command2, which would add a record, is clicked with no current record.
        // None may change the label, redraw or show a message.
        for (const char* b : {"Command5", "Command1", "Command3", "Command4", "DataLabelFirst",
                              "DataLabelPrevious", "DataLabelNext", "DataLabelLast"})
            f.click(b);
        QCOMPARE(f.doc, sampleLabel());
        QCOMPARE(f.redraws, 0);
        QVERIFY(f.messages.shown.isEmpty());
        // A record whose fields hold no value loads as empty texts.
        f.dialog.reset();
        {
            LabelDatabase db(kDb);
            db.addNew(LabelRecord{});
        }
        // A new dialog is opened after the record is added, so that it finds this record and makes
        // it current.
        f.dialog = std::make_unique<frmDataBase>(f.doc, f.messages, [&f] { ++f.redraws; });
        f.click("Command3");
        // QString() compares equal to an empty string, so the check accepts a null text as well as
        // an empty one.
        QCOMPARE(f.doc.strTitle, QString());
        QCOMPARE(f.doc.strRear, QString());
        QCOMPARE(f.redraws, 1);
    }

    void missingDatabaseDeclined()
    {
        LabelDocument doc = sampleLabel();
        ScriptedMessageBoxes messages;
        // The dialog asks while it is being built, so the answer has to be queued before the
        // constructor runs.
        messages.answers.enqueue(MsgAnswer::Cancel);
        frmDataBase dialog(doc, messages, [] {});
        QVERIFY(!dialog.hasDatabase());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(!QFileInfo::exists(kDb));
        // Adding without a database must leave the label unchanged and not fail.
        dialog.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(doc, sampleLabel());
    }

    // Another program holds the file when the dialog opens: the dialog says so
    // and stays, and its next command opens the database.
    void heldDatabaseTriedAgain()
    {
        LabelDatabase::createEmpty(kDb);
        // The temporary LabelDatabase is gone at the end of the statement, so it holds no lock
        // when the other connection asks for an exclusive one.
        LabelDatabase(kDb).addNew(
            LabelRecord{QStringLiteral("stored"), QStringLiteral("i"), QStringLiteral("r")});
        LabelDocument doc = sampleLabel();
        ScriptedMessageBoxes messages;
        // The dialog has to be built while the lock is held but used after it is released, so it
        // is an optional that outlives the block.
        std::optional<frmDataBase> dialog;
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
            holder.setDatabaseName(kDb);
            QVERIFY(holder.open());
            // BEGIN EXCLUSIVE takes its lock at once and, with SQLite's rollback journal, keeps
            // other connections from reading too, so the dialog cannot even open the records.
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            DatabaseOptions shortWait;
            // With 200 ms the dialog gives up soon, and the test does not sit through a longer
            // wait.
            shortWait.busyTimeoutMs = 200;
            dialog.emplace(
                doc, messages, [] {}, nullptr, shortWait);
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            holder.close();
        }
        // The connection is removed after the block because Qt requires the QSqlDatabase handles
        // and queries using it to be gone first.
        QSqlDatabase::removeDatabase("holder");
        QVERIFY(!dialog->hasDatabase());
        QVERIFY(dialog->waitsForDatabase());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("他のプログラムが使用中")),
                 qPrintable(messages.shown[0].text));
        // A wait cursor set during the attempt must be taken away on the failing path as well.
        QVERIFY(!QGuiApplication::overrideCursor());
        dialog->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("stor"));
        // This one click opens the database, now free, and carries out the search; the message
        // count below stays at 1.
        dialog->findChild<QPushButton*>("Command5")->click();
        QVERIFY(dialog->hasDatabase());
        QCOMPARE(dialog->findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                 QStringLiteral("stored"));
        QCOMPARE(messages.shown.size(), 1);
    }

    // An add that cannot be stored (another program is reading the file) is
    // told, and neither the label nor the record shown changes: the
    // placeholders for empty texts are not kept either.
    void refusedAddLeavesTheLabel()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase(kDb).addNew(LabelRecord{QStringLiteral("stored"), {}, {}});
        LabelDocument doc = sampleLabel();
        // Title and index are emptied so that a placeholder written into the label before the
        // refusal would show up in the comparison.
        doc.strTitle.clear();
        doc.strIndex.clear();
        const LabelDocument before = doc;
        ScriptedMessageBoxes messages;
        DatabaseOptions shortWait;
        shortWait.busyTimeoutMs = 200;
        frmDataBase dialog(
            doc, messages, [] {}, nullptr, shortWait);
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
            reader.setDatabaseName(kDb);
            QVERIFY(reader.open());
            // A plain BEGIN takes no lock yet. The SELECT below takes a shared one, which lets the
            // dialog go on reading but keeps its write from being completed.
            QVERIFY(QSqlQuery(reader).exec(QStringLiteral("BEGIN")));
            QSqlQuery read(reader);
            QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM Label_Index")) && read.next());
            dialog.findChild<QPushButton*>("Command2")->click();
            // Assigning an empty query ends the SELECT. Left open, it would hold its read lock
            // past the COMMIT and still use the connection when that is removed.
            read = QSqlQuery();
            QSqlQuery(reader).exec(QStringLiteral("COMMIT"));
            reader.close();
        }
        QSqlDatabase::removeDatabase("reader");
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("データベースに追加できません")),
                 qPrintable(messages.shown[0].text));
        // The document matches the copy taken before the click, so both emptied texts are still
        // empty.
        QCOMPARE(doc, before);
        QCOMPARE(dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                 QStringLiteral("stored"));
        // The refused add has left no half-written record: the one stored at the start is alone.
        QCOMPARE(LabelDatabase(kDb).count(), 1);
    }

    // An edit of the title box that cannot be written (another program is
    // reading the file) stays in the box and on its record: the move waits,
    // and the next one writes it.
    void refusedTitleEditKept()
    {
        LabelDatabase::createEmpty(kDb);
        {
            LabelDatabase db(kDb);
            db.addNew(LabelRecord{QStringLiteral("A"), {}, {}});
            db.addNew(LabelRecord{QStringLiteral("B"), {}, {}});
        }
        LabelDocument doc = sampleLabel();
        ScriptedMessageBoxes messages;
        DatabaseOptions shortWait;
        shortWait.busyTimeoutMs = 200;
        frmDataBase dialog(
            doc, messages, [] {}, nullptr, shortWait);
        auto* text1 = dialog.findChild<QPlainTextEdit*>("Text1");
        text1->setPlainText(QStringLiteral("A edited"));
        // The flag marks the text as edited, so the move to the next record has something to
        // write.
        text1->document()->setModified(true);
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
            reader.setDatabaseName(kDb);
            QVERIFY(reader.open());
            QVERIFY(QSqlQuery(reader).exec(QStringLiteral("BEGIN")));
            QSqlQuery read(reader);
            QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM Label_Index")) && read.next());
            // The move needs the edit written first. The shared lock refuses that, so the dialog
            // reports it and stays at 1 / 2 with the typed text.
            dialog.findChild<QAbstractButton*>("DataLabelNext")->click();
            read = QSqlQuery();
            QSqlQuery(reader).exec(QStringLiteral("COMMIT"));
            reader.close();
        }
        QSqlDatabase::removeDatabase("reader");
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(text1->toPlainText(), QStringLiteral("A edited"));
        QCOMPARE(dialog.findChild<QLabel*>("lblPosition")->text(), QStringLiteral("1 / 2"));
        // With the reader gone, the same button writes "A edited" to the first record and then
        // shows B, without a second message.
        dialog.findChild<QAbstractButton*>("DataLabelNext")->click();
        QCOMPARE(text1->toPlainText(), QStringLiteral("B"));
        LabelDatabase db(kDb);
        db.moveFirst();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("A edited"));
        QCOMPARE(messages.shown.size(), 1);
    }

    // The current record's place among them all tells records of the same
    // title apart.
    void positionShown()
    {
        Fixture f({QStringLiteral("same"), QStringLiteral("same"), QStringLiteral("other")});
        auto* place = f.dialog->findChild<QLabel*>("lblPosition");
        QVERIFY(place);
        // Both the number and the total count from 1, and the first record is current on opening.
        QCOMPARE(place->text(), QStringLiteral("1 / 3"));
        f.click("DataLabelNext");
        QCOMPARE(f.shownTitle(), QStringLiteral("same"));
        QCOMPARE(place->text(), QStringLiteral("2 / 3"));
        f.search(QStringLiteral("other"));
        QCOMPARE(place->text(), QStringLiteral("3 / 3"));
        // The added record goes to the end and becomes current, which gives 4 / 4. Deleting it
        // goes back to the first of the remaining three.
        f.click("Command2");
        QCOMPARE(place->text(), QStringLiteral("4 / 4"));
        f.click("Command4");
        QCOMPARE(place->text(), QStringLiteral("1 / 3"));
        // After three more deletions the table is empty, and the label is blank instead of showing
        // 0 / 0.
        for (int i = 0; i < 3; ++i)
            f.click("Command4");
        QCOMPARE(place->text(), QString());
    }

    // A file without the search index is indexed a step at a time while the
    // dialog is open; searches meanwhile read every record and find the same.
    // The build can be stopped, and goes on from there on the next open.
    void indexBuiltWhileSearching()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
            db.setDatabaseName(kDb);
            QVERIFY(db.open());
            // The table is made with plain SQL so that the file holds records but no search index.
            QVERIFY(QSqlQuery(db).exec(
                QStringLiteral("CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "Title TEXT, \"Index\" TEXT, Rear TEXT)")));
            // One recursive statement inserts "Title 1" to "Title 9000". So many records keep the
            // index build going long enough to search during it and to stop it.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                "INSERT INTO Label_Index (Title, \"Index\", Rear) SELECT 'Title ' || i, "
                "'1. Track ' || i, 'R' FROM n")));
            db.close();
        }
        QSqlDatabase::removeDatabase("fill");
        LabelDocument doc = sampleLabel();
        ScriptedMessageBoxes messages;
        {
            frmDataBase dialog(doc, messages, [] {});
            QVERIFY(dialog.buildsIndex());
            QVERIFY(!dialog.database()->hasSearchIndex());
            // The title sits near the end and matches just one record, so finding it shows that
            // the search reads beyond the part indexed so far.
            dialog.findChild<QLineEdit*>("Text2")->setText(QStringLiteral("Title 8999"));
            dialog.findChild<QPushButton*>("Command5")->click();
            QCOMPARE(dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                     QStringLiteral("Title 8999"));
            // QTRY_VERIFY runs the event loop while it waits; the build needs that to go on and
            // bring up its progress dialog.
            QTRY_VERIFY(dialog.findChild<QProgressDialog*>());
            auto* stop = dialog.findChild<QProgressDialog*>()->findChild<QPushButton*>();
            QVERIFY(stop);
            QCOMPARE(stop->text(), QStringLiteral("中止"));
            // After the click the build has ended but the index is incomplete, so hasSearchIndex()
            // stays false and searches cannot rely on it.
            stop->click();
            QVERIFY(!dialog.buildsIndex());
            QVERIFY(!dialog.database()->hasSearchIndex());
        }
        // The first dialog was destroyed with its block, so this one opens the file afresh and
        // takes up the unfinished build.
        frmDataBase again(doc, messages, [] {});
        QVERIFY(again.buildsIndex());
        // The limit is 60 seconds, as the usual 5 could be too short for 9000 records on a slow
        // machine.
        QTRY_VERIFY_WITH_TIMEOUT(!again.buildsIndex(), 60000);
        QVERIFY(again.database()->hasSearchIndex());
        // The same search with the finished index has to give the same record as the one made
        // without it.
        again.findChild<QLineEdit*>("Text2")->setText(QStringLiteral("Title 8999"));
        again.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(again.findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                 QStringLiteral("Title 8999"));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(doc, sampleLabel());
    }

    void missingDatabaseCreated()
    {
        LabelDocument doc;
        ScriptedMessageBoxes messages;
        // Queued before the constructor, since the question about creating the file comes up
        // there.
        messages.answers.enqueue(MsgAnswer::Ok);
        frmDataBase dialog(doc, messages, [] {});
        QVERIFY(dialog.hasDatabase());
        // The new file has to take records at once; the label here is a default one, and adding it
        // gives a count of 1.
        dialog.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(LabelDatabase(kDb).count(), 1);
    }
};

// The tests use widgets, so main() has to create a QApplication, which QTEST_MAIN does when
// QtWidgets is in use.
QTEST_MAIN(tst_frmDataBase)
#include "tst_frmDataBase.moc"
