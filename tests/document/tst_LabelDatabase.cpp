#include "document/database/LabelDatabase.h"
#include "platform/MessageBoxes.h"
#include "support/AsOrdinaryUser.h"
#include "support/LabelSearchCases.h"
#include "support/SmallDisk.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace tavori;

namespace {
const QString kDb = QStringLiteral("Tavodb.mdb");

// Runs statements on a connection of the test's own, as another program would.
void rawSql(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& s : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(s), qPrintable(s));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("raw");
}

// Adds records as another program would, without going through the class.
void rawInsert(const QString& path, const QList<LabelRecord>& records)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const LabelRecord& r : records) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"));
            q.addBindValue(r.Title);
            q.addBindValue(r.Index);
            q.addBindValue(r.Rear);
            QVERIFY(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("raw");
}

LabelRecord titled(const QString& title)
{
    return LabelRecord{title, QStringLiteral("index"), QStringLiteral("rear")};
}

using test::everyMatch;

// The titles a plain scan of the table finds, in rowid order.
QStringList scanned(const QString& path, const QString& text, SearchFields fields)
{
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "scan");
        db.setDatabaseName(path);
        if (!db.open())
            return {QStringLiteral("cannot open")};
        QSqlQuery q(db);
        q.prepare(
            fields == SearchFields::Title
                ? QStringLiteral("SELECT Title FROM Label_Index WHERE Title LIKE ? "
                                 "ESCAPE '\\' ORDER BY rowid")
                : QStringLiteral("SELECT Title FROM Label_Index WHERE Title LIKE ? "
                                 "ESCAPE '\\' OR \"Index\" LIKE ? ESCAPE '\\' ORDER BY rowid"));
        q.addBindValue(containsPattern(text));
        if (fields == SearchFields::TitleOrIndex)
            q.addBindValue(containsPattern(text));
        if (!q.exec())
            return {q.lastError().text()};
        while (q.next())
            found << q.value(0).toString();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("scan");
    return found;
}

// Another program's exclusive lock on the file, held while the object lives.
class HeldLock
{
public:
    explicit HeldLock(const QString& path, const char* begin = "BEGIN EXCLUSIVE")
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(db).exec(QLatin1String(begin));
    }
    ~HeldLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database("holder", false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase("holder");
    }
    bool held() const { return m_held; }

private:
    bool m_held = false;
};

const QString kPlainTable = QStringLiteral(
    "CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY AUTOINCREMENT, Title TEXT, \"Index\" TEXT, "
    "Rear TEXT)");

bool hasTable(const QString& path, const QString& name)
{
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "look");
        db.setDatabaseName(path);
        db.open();
        found = db.tables().contains(name);
        db.close();
    }
    QSqlDatabase::removeDatabase("look");
    return found;
}
// A short wait for another program's lock, so that the tests that meet one
// do not sit out the five seconds the program waits.
DatabaseOptions shortWait()
{
    DatabaseOptions options;
    options.busyTimeoutMs = 200;
    return options;
}

// Another program in the middle of reading the file: a read transaction kept
// open, by the sqlite3 program or by a connection of the test's own.
class HeldReader
{
public:
    HeldReader(const QString& path, bool program)
    {
        if (program) {
            m_sqlite.setProcessChannelMode(QProcess::MergedChannels);
            m_sqlite.start(QStringLiteral("sqlite3"), {path});
            if (!m_sqlite.waitForStarted(10000))
                return;
            m_sqlite.write("BEGIN;\nSELECT count(*) FROM Label_Index;\n");
            QByteArray said;
            while (!said.contains('\n') && m_sqlite.waitForReadyRead(10000))
                said += m_sqlite.readAll();
            m_held = !said.trimmed().isEmpty() && said.trimmed().at(0) >= '0' &&
                     said.trimmed().at(0) <= '9';
            return;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN"));
        QSqlQuery q(db);
        m_held = m_held && q.exec(QStringLiteral("SELECT count(*) FROM Label_Index")) && q.next();
    }
    ~HeldReader()
    {
        if (m_sqlite.state() != QProcess::NotRunning) {
            m_sqlite.write("COMMIT;\n.quit\n");
            m_sqlite.closeWriteChannel();
            if (!m_sqlite.waitForFinished(10000))
                m_sqlite.kill();
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::database("reader", false);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        QSqlDatabase::removeDatabase("reader");
    }
    bool held() const { return m_held; }

private:
    QProcess m_sqlite;
    bool m_held = false;
};

// The message of the failure step throws, or a note that it threw none.
QString failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const LabelDatabaseError& e) {
        return e.message();
    }
    return QStringLiteral("no failure");
}

// SQLite's own check of the file and of both trigram tables.
void checkSound(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "check");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        for (const char* table : {"Label_Index_Find_Title", "Label_Index_Find_Tracks"})
            QVERIFY2(QSqlQuery(db).exec(QStringLiteral("INSERT INTO %1 (%1) VALUES "
                                                       "('integrity-check')")
                                            .arg(QLatin1String(table))),
                     table);
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("check");
}
} // namespace

class tst_LabelDatabase : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void cleanup() { m_dir.reset(); }

    void emptyDatabase()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        QCOMPARE(db.count(), 0);
        db.moveFirst();
        QVERIFY(!db.hasCurrent());
        db.moveLast();
        db.moveNext();
        db.movePrevious();
        QVERIFY(!db.hasCurrent());
        QVERIFY(!db.currentRecord());
        QVERIFY(!db.findFirst(QString()));
        QVERIFY(!db.findNext(QStringLiteral("x")));
        db.deleteCurrent();
        db.setCurrentTitle(QStringLiteral("nothing to write to"));
        QCOMPARE(db.count(), 0);
    }

    void recordsInTheOrderAdded()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        for (const char* t : {"one", "two", "three"}) {
            db.addNew(titled(QLatin1String(t)));
            QCOMPARE(db.currentRecord()->Title, QLatin1String(t));
        }
        db.moveFirst();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("one"));
        db.movePrevious(); // stays on the first
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("one"));
        db.moveNext();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("two"));
        db.moveLast();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("three"));
        db.moveNext(); // stays on the last
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("three"));
        db.movePrevious();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("two"));
    }

    // Two equal records are still two: writing or deleting one leaves the other.
    void equalRecordsStayApart()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        const LabelRecord same{QStringLiteral("T\r\nline 2"), QStringLiteral("1\r\n2"),
                               QStringLiteral("R")};
        db.addNew(same);
        db.addNew(same);
        QCOMPARE(db.count(), 2);
        db.moveFirst();
        QCOMPARE(*db.currentRecord(), same);
        db.setCurrentTitle(QStringLiteral("changed"));
        db.moveLast();
        QCOMPARE(*db.currentRecord(), same);
        db.deleteCurrent();
        QVERIFY(!db.hasCurrent());
        QCOMPARE(db.count(), 1);
        db.moveFirst();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("changed"));
    }

    void fieldWithoutValueReadsEmpty()
    {
        LabelDatabase::createEmpty(kDb);
        rawSql(kDb, {QStringLiteral("INSERT INTO Label_Index (Title) VALUES (NULL)")});
        LabelDatabase db(kDb);
        db.moveFirst();
        QVERIFY(db.hasCurrent());
        QCOMPARE(*db.currentRecord(), LabelRecord{});
        // A record without a title is found by no search, not even an empty one.
        QVERIFY(!db.findFirst(QString()));
    }

    // The search text is taken literally; A-Z and a-z compare equal, other
    // letters (full-width ones too) only to themselves.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe") << "'n" << QStringList{"Rock'n Roll"};
        QTest::newRow("quote pair") << "''" << QStringList{"it''s"};
        QTest::newRow("statement breaker") << "'); DROP TABLE Label_Index; --" << QStringList{};
        QTest::newRow("percent") << "100%" << QStringList{"100% Pure"};
        QTest::newRow("percent alone") << "%" << QStringList{"100% Pure"};
        QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
        QTest::newRow("backslash") << "C:\\" << QStringList{"C:\\dir"};
        QTest::newRow("several matches in order")
            << "Ro" << QStringList{"Rock'n Roll", "Rondo", "Euro rock"};
        QTest::newRow("ascii case") << "abc" << QStringList{"abc", "ABC"};
        QTest::newRow("full-width differs from half-width")
            << QString::fromUtf8("ＡＢＣ") << QStringList{QString::fromUtf8("ＡＢＣ")};
        QTest::newRow("full-width case") << QString::fromUtf8("ａｂｃ") << QStringList{};
        QTest::newRow("japanese") << QString::fromUtf8("の歌")
                                  << QStringList{QString::fromUtf8("夏の歌\r\n2枚目")};
        QTest::newRow("across lines")
            << "\r\n2" << QStringList{QString::fromUtf8("夏の歌\r\n2枚目")};
        QTest::newRow("no match") << "zzz" << QStringList{};
        QTest::newRow("empty text meets every title")
            << ""
            << QStringList{"Rock'n Roll",
                           "it''s",
                           "100% Pure",
                           "100 Pure",
                           "a_b",
                           "axb",
                           "C:\\dir",
                           "Rondo",
                           "Euro rock",
                           QString::fromUtf8("ＡＢＣ"),
                           "abc",
                           "ABC",
                           QString::fromUtf8("夏の歌\r\n2枚目"),
                           ""};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        for (const QString& t :
             {QStringLiteral("Rock'n Roll"), QStringLiteral("it''s"), QStringLiteral("100% Pure"),
              QStringLiteral("100 Pure"), QStringLiteral("a_b"), QStringLiteral("axb"),
              QStringLiteral("C:\\dir"), QStringLiteral("Rondo"), QStringLiteral("Euro rock"),
              QString::fromUtf8("ＡＢＣ"), QStringLiteral("abc"), QStringLiteral("ABC"),
              QString::fromUtf8("夏の歌\r\n2枚目"), QString()})
            db.addNew(titled(t));
        db.moveFirst();
        QCOMPARE(everyMatch(db, text), found);
        QCOMPARE(db.count(), 14);
        // After the last match the last one found stays current.
        if (!found.isEmpty())
            QCOMPARE(db.currentRecord()->Title, found.last());
    }

    // A file made without the search index (by an older version or another
    // tool) is indexed when opened, and the index finds exactly what a scan of
    // the table finds, in the same order.
    void indexFindsWhatTheScanFinds_data() { test::addSearchTexts(); }
    void indexFindsWhatTheScanFinds()
    {
        QFETCH(QString, text);
        rawSql(kDb, {kPlainTable});
        rawInsert(kDb, test::searchRecords());
        QVERIFY(!hasTable(kDb, QStringLiteral("Label_Index_Search")));
        LabelDatabase db(kDb);
        QVERIFY(db.hasSearchIndex());
        for (const SearchFields fields : {SearchFields::Title, SearchFields::TitleOrIndex}) {
            const QStringList expected = scanned(kDb, text, fields);
            db.moveFirst();
            QCOMPARE(everyMatch(db, text, fields), expected);
        }
    }

    // Every way the table changes reaches the index, whoever makes the change.
    void indexFollowsEveryChange()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        QVERIFY(db.hasSearchIndex());
        db.addNew(titled(QStringLiteral("first title")));
        db.addNew(LabelRecord{QStringLiteral("second"), QStringLiteral("1. Memories"), {}});
        db.setCurrentTitle(QStringLiteral("renamed"));
        QCOMPARE(everyMatch(db, QStringLiteral("second")), QStringList{});
        QCOMPARE(everyMatch(db, QStringLiteral("renamed")), QStringList{"renamed"});
        QCOMPARE(everyMatch(db, QStringLiteral("memor"), SearchFields::TitleOrIndex),
                 QStringList{"renamed"});
        // Another program, through the file's own triggers.
        rawSql(kDb, {"INSERT INTO Label_Index (Title, \"Index\") VALUES ('by a tool', 'x')",
                     "UPDATE Label_Index SET \"Index\" = 'no more' WHERE Title = 'renamed'",
                     "DELETE FROM Label_Index WHERE Title = 'first title'"});
        QCOMPARE(everyMatch(db, QStringLiteral("tool")), QStringList{"by a tool"});
        QCOMPARE(everyMatch(db, QStringLiteral("memor"), SearchFields::TitleOrIndex),
                 QStringList{});
        QCOMPARE(everyMatch(db, QStringLiteral("title")), QStringList{});
        db.moveFirst();
        db.deleteCurrent();
        QCOMPARE(everyMatch(db, QStringLiteral("more"), SearchFields::TitleOrIndex), QStringList{});
        QCOMPARE(db.count(), 1);
        // The index is checked by SQLite itself against its content table.
        rawSql(kDb, {"INSERT INTO Label_Index_Find_Title (Label_Index_Find_Title) "
                     "VALUES ('integrity-check')",
                     "INSERT INTO Label_Index_Find_Tracks (Label_Index_Find_Tracks) "
                     "VALUES ('integrity-check')"});
    }

    // Building the index tells its progress and comes to the whole table; a
    // second open builds nothing.
    void indexBuildTellsProgress()
    {
        QStringList statements{kPlainTable};
        statements << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 12001) INSERT INTO Label_Index (Title, \"Index\", Rear) "
                      "SELECT 'Title ' || i, 'Track ' || i, 'R' FROM n";
        rawSql(kDb, statements);
        QList<QPair<qint64, qint64>> told;
        auto progress = [&](qint64 done, qint64 total) { told.append({done, total}); };
        {
            LabelDatabase db(kDb, progress);
            QVERIFY(db.hasSearchIndex());
            QVERIFY(told.size() >= 3);
            QCOMPARE(told.first(), (QPair<qint64, qint64>{0, 12001}));
            QCOMPARE(told.last(), (QPair<qint64, qint64>{12001, 12001}));
            QVERIFY(db.findFirst(QStringLiteral("tle 12001")));
            QCOMPARE(db.currentRecord()->Index, QStringLiteral("Track 12001"));
        }
        told.clear();
        LabelDatabase again(kDb, progress);
        QVERIFY(told.isEmpty());
        QVERIFY(again.hasSearchIndex());
    }

    // Files that cannot take the index are searched without it, and the file
    // is left as it was.
    void searchWithoutTheIndex_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("hold"); // "read-only", "writing" or none
        const QStringList plain{kPlainTable, "INSERT INTO Label_Index (Title) VALUES ('Rock')",
                                "INSERT INTO Label_Index (Title) VALUES ('rock on')"};
        QTest::newRow("table without an integer key")
            << QStringList{"CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT, Rear TEXT)",
                           "INSERT INTO Label_Index VALUES ('Rock', 'x', 'R')",
                           "INSERT INTO Label_Index VALUES ('rock on', 'x', 'R')"}
            << QString();
        QTest::newRow("read-only file") << plain << "read-only";
        QTest::newRow("another program writing") << plain << "writing";
    }
    void searchWithoutTheIndex()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, hold);
        rawSql(kDb, statements);
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if (hold == "read-only") {
            // Root writes a read-only file anyway: the read runs as an ordinary
            // user, who may read the file and its folder but write neither.
            QVERIFY(QFile::setPermissions(kDb, readOnly));
            QVERIFY(QFile::setPermissions(m_dir->path(), readOnly | enter | QFile::WriteOwner));
        }
        const QByteArray before = test::readAll(kDb);
        {
            std::optional<test::AsOrdinaryUser> user;
            if (hold == "read-only") {
                user.emplace();
                if (!user->ok())
                    TAVORI_SKIP("root could not step down to the user nobody");
                QFile file(kDb);
                QVERIFY(!file.open(QIODevice::ReadWrite));
            }
            // Reading goes on beside another program's pending write; the
            // index waits for a later open.
            std::optional<HeldLock> writing;
            if (hold == "writing")
                QVERIFY(writing.emplace(kDb, "BEGIN IMMEDIATE").held());
            LabelDatabase db(kDb, shortWait());
            QVERIFY(!db.hasSearchIndex());
            QCOMPARE(everyMatch(db, QStringLiteral("rock")), (QStringList{"Rock", "rock on"}));
            QCOMPARE(everyMatch(db, QStringLiteral("ro")), (QStringList{"Rock", "rock on"}));
        }
        QCOMPARE(test::readAll(kDb), before);
        if (hold == "writing") {
            LabelDatabase later(kDb);
            QVERIFY(later.hasSearchIndex());
            QCOMPARE(everyMatch(later, QStringLiteral("rock")), (QStringList{"Rock", "rock on"}));
        }
    }

    void noMatchKeepsTheCurrentRecord()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        db.addNew(titled(QStringLiteral("first")));
        db.addNew(titled(QStringLiteral("second")));
        QVERIFY(!db.findFirst(QStringLiteral("none")));
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("second"));
        db.moveFirst();
        QVERIFY(!db.findNext(QStringLiteral("first"))); // only records after the current one
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("first"));
    }

    void containsPattern()
    {
        QCOMPARE(tavori::containsPattern(QStringLiteral("a%b_c\\d'e")),
                 QStringLiteral("%a\\%b\\_c\\\\d'e%"));
        QCOMPARE(tavori::containsPattern(QString()), QStringLiteral("%%"));
    }

    void openFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");       // the file's contents, or
        QTest::addColumn<QStringList>("statements"); // statements that make it
        QTest::addColumn<QString>("says");
        QTest::newRow("not a database file")
            << QByteArray("Standard Jet DB\0\0\0 not sqlite at all, padding padding padding "
                          "padding padding padding padding padding padding padding",
                          120)
            << QStringList{} << "ラベルのデータベースではありません";
        QTest::newRow("no label table")
            << QByteArray() << QStringList{"CREATE TABLE Other (Title TEXT)"}
            << "ラベルのデータベースではありません";
        QTest::newRow("a field missing")
            << QByteArray() << QStringList{"CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT)"}
            << "ラベルのデータベースではありません";
    }
    void openFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, statements);
        QFETCH(QString, says);
        if (statements.isEmpty())
            QVERIFY(test::writeAll(kDb, bytes));
        else
            rawSql(kDb, statements);
        const QByteArray before = test::readAll(kDb);
        try {
            LabelDatabase db(kDb);
            QFAIL("opened");
        } catch (const LabelDatabaseError& e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
            QVERIFY(e.message().contains(QFileInfo(kDb).absoluteFilePath()));
        }
        QCOMPARE(test::readAll(kDb), before);
        // Nothing is left registered after the failure.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{});
    }

    // A table made elsewhere, with fields of its own, is worked on as it is.
    void foreignTableKeepsItsOtherFields()
    {
        rawSql(kDb, {"CREATE TABLE Label_Index (Title TEXT, \"Index\" TEXT, Rear TEXT, Note TEXT)",
                     "INSERT INTO Label_Index VALUES ('T', 'I', 'R', 'kept')",
                     "INSERT INTO Label_Index VALUES ('T', 'I', 'R', 'kept too')"});
        {
            LabelDatabase db(kDb);
            db.moveLast();
            db.setCurrentTitle(QStringLiteral("new title"));
            db.addNew(titled(QStringLiteral("added")));
            QCOMPARE(db.count(), 3);
        }
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "check");
        raw.setDatabaseName(kDb);
        QVERIFY(raw.open());
        {
            QSqlQuery q(QStringLiteral("SELECT Title, Note FROM Label_Index ORDER BY rowid"), raw);
            QStringList rows;
            while (q.next())
                rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
            QCOMPARE(rows, (QStringList{"T/kept", "new title/kept too", "added/"}));
        }
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase("check");
    }

    void openInCurrentDirectory_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create it") << true;
        QTest::newRow("decline") << false;
    }
    void openInCurrentDirectory()
    {
        QFETCH(bool, create);
        ScriptedMessageBoxes messages;
        messages.answers.enqueue(create ? MsgAnswer::Ok : MsgAnswer::Cancel);
        auto db = LabelDatabase::openInCurrentDirectory(messages);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.contains(kDb));
        QVERIFY(messages.shown[0].text.contains(QDir::currentPath()));
        QVERIFY(messages.shown[0].buttons == MsgButtons::OkCancel);
        QCOMPARE(bool(db), create);
        QCOMPARE(QFileInfo::exists(kDb), create);
        if (create) {
            QCOMPARE(db->count(), 0);
            db.reset();
            // Present now: opened without a question.
            auto again = LabelDatabase::openInCurrentDirectory(messages);
            QVERIFY(again);
            QCOMPARE(messages.shown.size(), 1);
        }
    }

    // Held by another program for longer than the wait: said in Japanese, as
    // something that may pass, and the next try works once it is let go.
    void heldByAnotherProgram()
    {
        LabelDatabase::createEmpty(kDb);
        auto db = std::make_unique<LabelDatabase>(kDb, shortWait());
        db->addNew(titled(QStringLiteral("before")));
        {
            HeldLock lock(kDb);
            QVERIFY(lock.held());
            try {
                db->addNew(titled(QStringLiteral("while held")));
                QFAIL("added");
            } catch (const LabelDatabaseUnavailable& e) {
                QVERIFY2(e.message().contains(QStringLiteral("他のプログラムが使用中")),
                         qPrintable(e.message()));
            }
            ScriptedMessageBoxes messages;
            bool retryable = false;
            QVERIFY(!LabelDatabase::openInCurrentDirectory(messages, shortWait(), &retryable));
            QVERIFY(retryable);
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY2(messages.shown[0].text.contains(QStringLiteral("他のプログラムが使用中")),
                     qPrintable(messages.shown[0].text));
            QVERIFY(!messages.shown[0].text.contains(QStringLiteral("locked")));
        }
        db->addNew(titled(QStringLiteral("after")));
        QCOMPARE(everyMatch(*db, QString()), (QStringList{"before", "after"}));
    }

    // A disk that runs full: every add is either stored or refused with the
    // reason, never told as done when it is not in the file; a refused add
    // leaves the current record, and the file stays sound.
    void fullDiskNeverTellsAFalseAdd()
    {
        if (::geteuid() != 0)
            TAVORI_SKIP("a small tmpfs can be mounted only as root (CI runs the tests as root)");
        test::SmallDisk disk(m_dir->filePath(QStringLiteral("disk")), 2048);
        QVERIFY(disk.mounted());
        const QString path = disk.filePath(kDb);
        LabelDatabase::createEmpty(path);
        LabelDatabase(path).addNew(titled(QStringLiteral("first")));
        QStringList told{QStringLiteral("first")};
        int refused = 0;
        for (int leave = 0; leave <= 8; ++leave) {
            {
                LabelDatabase db(path, shortWait());
                db.moveLast();
                disk.fill(leave);
                for (int i = 0; i < 30; ++i) {
                    const QString title = QStringLiteral("add %1-%2").arg(leave).arg(i);
                    const QString current = db.currentRecord()->Title;
                    try {
                        db.addNew(titled(title));
                        told << title;
                        QCOMPARE(db.currentRecord()->Title, title);
                    } catch (const LabelDatabaseError& e) {
                        ++refused;
                        QVERIFY2(
                            e.message().contains(QStringLiteral("データベースに追加できません")),
                            qPrintable(e.message()));
                        QCOMPARE(db.currentRecord()->Title, current);
                    }
                }
            }
            disk.makeRoom();
            LabelDatabase check(path);
            QCOMPARE(everyMatch(check, QString()), told);
            QCOMPARE(everyMatch(check, QStringLiteral("add ")), told.mid(1));
            checkSound(path);
        }
        QVERIFY(refused > 0);
    }

    // Another program in the middle of reading the file: a change cannot be
    // made final until it ends, so each one is refused as "in use" after the
    // wait, nothing is stored, and the current record stays.
    void readerHoldingTheFile_data()
    {
        QTest::addColumn<bool>("program");
        QTest::newRow("the sqlite3 program") << true;
        QTest::newRow("a second connection") << false;
    }
    void readerHoldingTheFile()
    {
        QFETCH(bool, program);
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb, shortWait());
        db.addNew(titled(QStringLiteral("before")));
        {
            HeldReader reader(kDb, program);
            QVERIFY(reader.held());
            for (const QString& said :
                 {failureOf([&] { db.addNew(titled(QStringLiteral("while read"))); }),
                  failureOf([&] { db.setCurrentTitle(QStringLiteral("renamed")); }),
                  failureOf([&] { db.deleteCurrent(); })})
                QVERIFY2(said.contains(QStringLiteral("他のプログラムが使用中")), qPrintable(said));
            QVERIFY(db.hasCurrent());
            QCOMPARE(db.currentRecord()->Title, QStringLiteral("before"));
        }
        QCOMPARE(everyMatch(db, QString()), QStringList{"before"});
        db.addNew(titled(QStringLiteral("after")));
        QCOMPARE(everyMatch(db, QString()), (QStringList{"before", "after"}));
        checkSound(kDb);
    }

    // A build of the index cut short goes on where it stopped; meanwhile the
    // searches read every record and find the same, and changes made between
    // the steps reach the index.
    void indexBuiltInSteps()
    {
        QStringList statements{kPlainTable};
        statements << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                      "WHERE i < 5000) INSERT INTO Label_Index (Title, \"Index\", Rear) "
                      "SELECT 'Title ' || i, 'Track ' || i, 'R' FROM n";
        rawSql(kDb, statements);
        DatabaseOptions later;
        later.indexWhileOpening = false;
        {
            LabelDatabase db(kDb, later);
            QVERIFY(!db.hasSearchIndex());
            qint64 done = 0, total = 0;
            QVERIFY(db.buildIndexStep(&done, &total)); // begins
            QVERIFY(db.buildIndexStep(&done, &total)); // a first step
            QVERIFY(done > 0 && done < total);
            QVERIFY(!db.hasSearchIndex());
            QCOMPARE(everyMatch(db, QStringLiteral("tle 4999")), QStringList{"Title 4999"});
            db.moveFirst();
            db.setCurrentTitle(QStringLiteral("renamed in the middle"));
            db.moveLast();
            db.deleteCurrent();
            db.addNew(titled(QStringLiteral("added in the middle")));
        } // the program ends here
        rawSql(kDb, {"UPDATE Label_Index SET Title = 'late rename' WHERE Title = 'Title 4000'"});
        LabelDatabase db(kDb, later);
        QVERIFY(!db.hasSearchIndex());
        int steps = 0;
        while (db.buildIndexStep())
            ++steps;
        QVERIFY(steps >= 1);
        QVERIFY(db.hasSearchIndex());
        for (const QString& text : {QStringLiteral("renamed in"), QStringLiteral("added in"),
                                    QStringLiteral("late ren"), QStringLiteral("Title 4000"),
                                    QStringLiteral("Title 5000"), QStringLiteral("itle 12")}) {
            for (const SearchFields fields : {SearchFields::Title, SearchFields::TitleOrIndex}) {
                db.moveFirst();
                QCOMPARE(everyMatch(db, text, fields), scanned(kDb, text, fields));
            }
        }
        checkSound(kDb);
    }

    // A file indexed by an earlier version (one trigram table over both
    // fields) gets the smaller index in its place, and finds the same.
    void earlierIndexReplaced()
    {
        rawSql(
            kDb,
            {kPlainTable,
             "INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES ('Rock on', '1. Memories', "
             "'R'), ('quiet', '1. rocks', 'R')",
             "CREATE VIRTUAL TABLE Label_Index_Search USING fts5(Title, \"Index\", "
             "content='Label_Index', content_rowid='rowid', tokenize='trigram')",
             "INSERT INTO Label_Index_Search (Label_Index_Search) VALUES ('rebuild')",
             "CREATE TRIGGER Label_Index_Search_ai AFTER INSERT ON Label_Index BEGIN INSERT INTO "
             "Label_Index_Search (rowid, Title, \"Index\") VALUES (new.rowid, new.Title, "
             "new.\"Index\"); END"});
        LabelDatabase db(kDb);
        QVERIFY(db.hasSearchIndex());
        QVERIFY(!hasTable(kDb, QStringLiteral("Label_Index_Search")));
        db.addNew(titled(QStringLiteral("rock after")));
        QCOMPARE(everyMatch(db, QStringLiteral("rock"), SearchFields::TitleOrIndex),
                 (QStringList{"Rock on", "quiet", "rock after"}));
        checkSound(kDb);
    }

    // Searches of three characters or more are answered from the trigram
    // tables, never by reading every record.
    void searchesUseTheIndex()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase db(kDb);
        QVERIFY(db.hasSearchIndex());
        const QString title = db.explainSearch(QStringLiteral("memor"), SearchFields::Title);
        QVERIFY2(title.contains(QStringLiteral("Label_Index_Find_Title VIRTUAL TABLE")),
                 qPrintable(title));
        QVERIFY2(!title.contains(QStringLiteral("SCAN t")), qPrintable(title));
        const QString both = db.explainSearch(QStringLiteral("memor"), SearchFields::TitleOrIndex);
        QVERIFY2(both.contains(QStringLiteral("Label_Index_Find_Tracks VIRTUAL TABLE")),
                 qPrintable(both));
        QVERIFY2(!both.contains(QStringLiteral("SCAN t")), qPrintable(both));
    }

    // Something else under the database's name is told for what it is.
    void notAFile()
    {
        QVERIFY(QDir().mkdir(kDb));
        ScriptedMessageBoxes messages;
        bool retryable = true;
        QVERIFY(!LabelDatabase::openInCurrentDirectory(messages, {}, &retryable));
        QVERIFY(!retryable);
        QCOMPARE(messages.shown.size(), 1); // no offer to create it
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("フォルダー")),
                 qPrintable(messages.shown[0].text));
        QVERIFY(!messages.shown[0].text.contains(QStringLiteral("ありません")));
        QVERIFY(QFileInfo(kDb).isDir());
    }

    void openInCurrentDirectoryTellsFailures()
    {
        QVERIFY(test::writeAll(kDb, QByteArray(200, 'x')));
        ScriptedMessageBoxes messages;
        QVERIFY(!LabelDatabase::openInCurrentDirectory(messages));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].icon == MsgIcon::Exclamation);
        QVERIFY(
            messages.shown[0].text.contains(QStringLiteral("ラベルのデータベースではありません")));
    }

    void connectionsHaveNamesOfTheirOwn()
    {
        LabelDatabase::createEmpty(kDb);
        LabelDatabase a(kDb);
        LabelDatabase b(kDb);
        QVERIFY(a.connectionName() != b.connectionName());
        a.addNew(titled(QStringLiteral("from a")));
        b.moveFirst(); // sees what the other connection wrote
        QCOMPARE(b.currentRecord()->Title, QStringLiteral("from a"));
    }

    // Two programs adding at the same moment: each connection waits for the
    // other's write, no record is lost and none is told as added that was not.
    // (SQLite's wait is not fair: on a loaded machine one writer may keep the
    // other out past its timeout, which is told as unavailable and tried again,
    // as the user would.)
    void concurrentAddsLoseNothing()
    {
        LabelDatabase::createEmpty(kDb);
        const QString path = QFileInfo(kDb).absoluteFilePath();
        constexpr int perWriter = 300;
        std::atomic<int> ready{0};
        std::atomic<int> failures{0};
        auto writer = [&](const QString& who) {
            try {
                LabelDatabase db(path);
                ++ready;
                while (ready.load() < 2)
                    QThread::yieldCurrentThread();
                for (int i = 0; i < perWriter; ++i) {
                    for (int tries = 0;; ++tries) {
                        try {
                            db.addNew(titled(who + QString::number(i)));
                            break;
                        } catch (const LabelDatabaseUnavailable&) {
                            if (tries == 20)
                                throw;
                        }
                    }
                }
            } catch (const LabelDatabaseError& e) {
                qWarning("%s", qPrintable(e.message()));
                ++failures;
            }
        };
        std::unique_ptr<QThread> a(QThread::create(writer, QStringLiteral("a")));
        std::unique_ptr<QThread> b(QThread::create(writer, QStringLiteral("b")));
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        QCOMPARE(failures.load(), 0);
        LabelDatabase db(path);
        QCOMPARE(db.count(), 2 * perWriter);
        QCOMPARE(everyMatch(db, QStringLiteral("a")).size(), perWriter);
    }
};

QTEST_GUILESS_MAIN(tst_LabelDatabase)
#include "tst_LabelDatabase.moc"
