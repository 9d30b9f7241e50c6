/*
 * Checks LabelDatabase against a live PostgreSQL server: searches, record moves, refused writes,
 * failed connections, TLS, index builds and two processes adding at once. One server, started in
 * initTestCase, is shared by the tests, and init gives each of them a new working directory, the
 * password in PGPASSWORD and a database without the label table. A test therefore begins by
 * opening the database with true as the second argument, which makes the table, or by letting
 * openChosen ask for it. The executable is also its own helper: with TAVORI_TEST_ADD set, main
 * adds records and exits without running a test.
 */
#include "document/database/DatabaseServer.h"
#include "document/database/LabelDatabase.h"
#include "platform/MessageBoxes.h"
#include "support/LabelSearchCases.h"
#include "support/PostgresServer.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

using namespace tavori;
using test::everyMatch;

namespace {
// Set while it lives, the variable it replaced back afterwards.
class ScopedEnv
{
public:
    // The old state is read in the initializer list, before qputenv overwrites it. Whether the
    // variable was set is kept apart from its value, because qgetenv gives empty bytes both for an
    // empty variable and for one that is not set.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Two guards on one variable have to end in the reverse order of their making, which scoped
    // variables do by themselves. In password() the guard named file puts back the value of
    // noFile, and noFile then puts back the value from before the test.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not the text, so the name has to outlive the guard. The callers pass
    // string literals.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A second process of this test that adds records under a prefix of its own.
int addRecords(const QString& prefix, int count)
{
    // The result becomes the exit code of the helper process: 0 when all records were added, 1 on
    // a database error and 2 when TAVORI_DATABASE gives no server. twoProcessesAdding accepts only
    // 0.
    try {
        const auto server =
            DatabaseServer::fromUrl(qEnvironmentVariable("TAVORI_DATABASE"), nullptr);
        if (!server)
            return 2;
        // Opened with false because the parent test has made the table before it starts the
        // helpers.
        LabelDatabase db(*server, false);
        for (int i = 0; i < count; ++i)
            db.addNew(
                LabelRecord{prefix + QString::number(i), QStringLiteral("i"), QStringLiteral("r")});
    } catch (const LabelDatabaseError& e) {
        qWarning("%s", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
// A short wait for another program's lock.
DatabaseOptions shortWait()
{
    DatabaseOptions options;
    // Three writes run into the same lock in refusedWritesAreTold, so the wait is kept to 300 ms.
    options.busyTimeoutMs = 300;
    return options;
}

// The message of the failure step throws, or a note that it threw none.
QString failureOf(const std::function<void()>& step)
{
    // Only LabelDatabaseError is turned into text; another exception goes on to the caller. The
    // note for a step that threw nothing holds none of the messages the tests look for, so such a
    // step fails their check.
    try {
        step();
    } catch (const LabelDatabaseError& e) {
        return e.message();
    }
    return QStringLiteral("no failure");
}

// Runs openssl; false with what it said in why.
bool openssl(const QStringList& arguments, const QString& folder, QString* why)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    // Merged, so that readAll also picks up what openssl writes to its error output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is false when the program could not be started as well as when 60 seconds
    // pass. In the first case there is no output and why ends up empty. A process still running is
    // killed when p is destroyed.
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    *why = QString::fromLocal8Bit(p.readAll());
    return false;
}

// A connection of the test's own to the server, as another program would hold one.
class OtherProgram
{
public:
    // The connection has the fixed name "other", so two of these objects must not live at the same
    // time. The caller has to look at ok(), as a failed open or statement is not reported in
    // another way.
    OtherProgram(const test::PostgresServer& server, const QStringList& statements)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "other");
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(server.port());
        db.setUserName(test::PostgresServer::user());
        db.setPassword(server.password());
        db.setDatabaseName(QStringLiteral("labels"));
        m_ok = db.open();
        // Once one step has failed, the && keeps the remaining statements from running: without a
        // successful BEGIN, the LOCK TABLE is not tried.
        for (const QString& s : statements)
            m_ok = m_ok && QSqlQuery(db).exec(s);
    }
    ~OtherProgram()
    {
        {
            // The inner block ends the life of the handle and the query before removeDatabase,
            // which must not run while a connection is still in use. The false asks for the handle
            // without opening the connection again.
            QSqlDatabase db = QSqlDatabase::database("other", false);
            // Ends the transaction left open by the constructor's statements and with it frees the
            // table lock.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase("other");
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and init and cleanup run around each row, so a row can't
// count on records left by the one before.
class tst_LabelDatabaseServer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<test::PostgresServer> m_server;
    // Held as optionals, this and the password guard can be made anew in init and ended in
    // cleanup, while the servers live on from test to test.
    std::optional<test::TemporaryCurrentDir> m_dir;
    std::optional<ScopedEnv> m_password;
    std::unique_ptr<test::PostgresServer> m_japanese; // a server that answers in Japanese
    // True once the certificates exist and m_server runs with ssl=on. The server keeps that
    // setting for the tests after tlsConnections.
    bool m_tls = false;

    // The result of fromUrl is dereferenced directly, so the URL that m_server gives has to parse.
    DatabaseServer server() const { return *DatabaseServer::fromUrl(m_server->url(), nullptr); }
    void emptyTable()
    {
        // Dropping the table takes its trigram indexes and triggers with it, so the next test
        // starts without those as well.
        QVERIFY2(m_server->sql({QStringLiteral("DROP TABLE IF EXISTS \"Label_Index\"")}),
                 qPrintable(m_server->why()));
    }

private slots:
    void initTestCase()
    {
        // Settings of this run's own: both locales run at once.
        QVERIFY(m_config.isValid());
        // Set before the first QSettings is made, since on Unix it looks for the user's settings
        // below this directory.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        m_server = std::make_unique<test::PostgresServer>();
        if (!m_server->isRunning())
            TAVORI_SKIP(qPrintable(QStringLiteral("no PostgreSQL server to test against: ") +
                             m_server->why()));
    }
    void cleanupTestCase()
    {
        m_japanese.reset();
        m_server.reset();
    }
    void init()
    {
        QVERIFY(m_dir.emplace().isValid());
        m_password.emplace("PGPASSWORD", m_server->password().toUtf8());
        // A test that failed after stopping the server leaves it stopped. Starting it here keeps
        // that one failure from spreading to the tests that follow, and it has to come before
        // emptyTable, which needs the server for its SQL.
        if (!m_server->isRunning())
            QVERIFY(m_server->start());
        emptyTable();
    }
    void cleanup()
    {
        m_password.reset();
        m_dir.reset();
    }

    // The same texts find the same records, in the same order, on the server
    // as in the SQLite file.
    void sameSearchAsTheFile_data() { test::addSearchTexts(); }
    void sameSearchAsTheFile()
    {
        QFETCH(QString, text);
        LabelDatabase::createEmpty(LabelDatabase::fileName());
        LabelDatabase file(LabelDatabase::fileName());
        LabelDatabase onServer(server(), true);
        QVERIFY(onServer.onServer());
        QVERIFY(onServer.hasSearchIndex());
        // Both sides get the records in the same order, as the order of the matches is compared
        // too.
        for (const LabelRecord& r : test::searchRecords()) {
            file.addNew(r);
            onServer.addNew(r);
        }
        // Both sides go back to their first record before each pass, so the second pass doesn't
        // depend on where the first one ended. The file's result is the expected value and the
        // server's the one under test.
        for (const SearchFields fields : {SearchFields::Title, SearchFields::TitleOrIndex}) {
            file.moveFirst();
            onServer.moveFirst();
            QCOMPARE(everyMatch(onServer, text, fields), everyMatch(file, text, fields));
        }
    }

    // The record set behaves as with the file: the order added, moves at the
    // ends, writes and deletes of the current record, the fields kept whole.
    void recordSet()
    {
        LabelDatabase db(server(), true);
        QCOMPARE(db.count(), 0);
        // On an empty table moveFirst has to return quietly and leave no current record.
        db.moveFirst();
        QVERIFY(!db.hasCurrent());
        // Holds what could be changed on the way to the server: line ends, quotes, a backslash,
        // the LIKE wildcards and a null text. The null text may come back as an empty one, since
        // QString compares the two as equal.
        const LabelRecord whole{QStringLiteral("夏の歌\r\n2枚目"),
                                QStringLiteral("1. 海\r\n2. 'quoted' \\ %_"), QString()};
        db.addNew(whole);
        // The same record a second time, so that later steps show whether a write hits one row or
        // all rows with equal content.
        db.addNew(whole);
        db.addNew(LabelRecord{QStringLiteral("third"), {}, {}});
        QCOMPARE(db.count(), 3);
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("third"));
        db.moveFirst();
        QCOMPARE(*db.currentRecord(), whole);
        // At the first record movePrevious stays where it is, so the rename goes to the first
        // copy. The second copy still equals whole after moveNext, which shows that only one of
        // the two equal rows was changed.
        db.movePrevious();
        db.setCurrentTitle(QStringLiteral("first"));
        db.moveNext();
        QCOMPARE(*db.currentRecord(), whole);
        // After a delete there is no current record until the next move. From the first record
        // moveNext then lands on "third", as the second copy is gone.
        db.deleteCurrent();
        QVERIFY(!db.hasCurrent());
        db.moveFirst();
        db.moveNext();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("third"));
        db.moveLast();
        db.moveNext();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("third"));
        QCOMPARE(everyMatch(db, QString()), (QStringList{"first", "third"}));
    }

    // The server is chosen by TAVORI_DATABASE or by the settings file, and its
    // label table is made only after asking.
    void chosenAndCreatedAfterAsking_data()
    {
        QTest::addColumn<bool>("fromSettings");
        QTest::addColumn<bool>("create");
        QTest::newRow("environment, create") << false << true;
        QTest::newRow("environment, decline") << false << false;
        QTest::newRow("settings, create") << true << true;
    }
    void chosenAndCreatedAfterAsking()
    {
        QFETCH(bool, fromSettings);
        QFETCH(bool, create);
        std::optional<ScopedEnv> chosen;
        if (fromSettings) {
            // The temporary QSettings is destroyed at the end of the statement, which writes the
            // value out before the database is chosen.
            QSettings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"))
                .setValue(QStringLiteral("Database/Server"), m_server->url());
        } else {
            chosen.emplace("TAVORI_DATABASE", m_server->url().toUtf8());
        }
        // Runs on a failed check too, so the chosen server does not stay in the settings for later
        // tests.
        const auto forget = qScopeGuard([] {
            QSettings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"))
                .remove(QStringLiteral("Database"));
        });
        QCOMPARE(LabelDatabase::chosenCaption(),
                 QStringLiteral("データベースサーバー=127.0.0.1:%1/labels").arg(m_server->port()));
        ScriptedMessageBoxes messages;
        // One answer is enqueued for the one question expected; the second openChosen further down
        // has to manage without asking.
        messages.answers.enqueue(create ? MsgAnswer::Ok : MsgAnswer::Cancel);
        auto db = LabelDatabase::openChosen(messages);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].buttons == MsgButtons::OkCancel);
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("Label_Index")));
        QCOMPARE(bool(db), create);
        // Neither accepting nor declining may leave an SQLite file behind in place of the server's
        // table.
        QVERIFY(!QFile::exists(LabelDatabase::fileName()));
        if (!create)
            return;
        db->addNew(LabelRecord{QStringLiteral("on the server"), {}, {}});
        // The first object is ended before the second opening, so the record counted there comes
        // from the server and not from anything the object held.
        db.reset();
        auto again = LabelDatabase::openChosen(messages);
        QVERIFY(again);
        QCOMPARE(messages.shown.size(), 1); // no second question
        QCOMPARE(again->count(), 1);
    }

    // The password comes only from PGPASSWORD or a password file; without it
    // the message says so in Japanese and never holds the password.
    void password()
    {
        // Makes the table while the password is still set. The openings below then have no table
        // to ask about, and any message they show is about the connection.
        LabelDatabase(server(), true).addNew(LabelRecord{QStringLiteral("t"), {}, {}});
        m_password.reset();
        // Points the client library at a file that doesn't exist, so a password file of the user
        // running the tests can't supply the password.
        ScopedEnv noFile("PGPASSFILE", m_dir->filePath(QStringLiteral("none")).toUtf8());
        ScopedEnv chosen("TAVORI_DATABASE", m_server->url().toUtf8());
        ScriptedMessageBoxes messages;
        // Starts as true, so the false checked below has to come from openChosen.
        bool retryable = true;
        QVERIFY(!LabelDatabase::openChosen(messages, {}, &retryable));
        QVERIFY(!retryable);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("認証に失敗しました")),
                 qPrintable(messages.shown[0].text));
        QVERIFY(!messages.shown[0].text.contains(m_server->password()));

        const QString pgpass = m_dir->filePath(QStringLiteral("pgpass"));
        QFile f(pgpass);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The fields are host, port, database, user and password, with * for any database. User
        // and password go into one arg call, which fills both places in a single pass, so a
        // percent sign in the user name can't be mistaken for a place to fill.
        f.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                    .arg(m_server->port())
                    .arg(test::PostgresServer::user(), m_server->password())
                    .toUtf8());
        f.close();
        // The client library ignores a password file that group or others can read, so only the
        // owner's rights are left.
        QFile::setPermissions(pgpass, QFile::ReadOwner | QFile::WriteOwner);
        ScopedEnv file("PGPASSFILE", pgpass.toUtf8());
        auto db = LabelDatabase::openChosen(messages);
        QVERIFY(db);
        QCOMPARE(db->count(), 1);
    }

    // A change the server does not make final is never told as made: each
    // write is refused with the reason in Japanese, the current record stays
    // and nothing is stored.
    void refusedWritesAreTold_data()
    {
        QTest::addColumn<QStringList>("refuse");
        QTest::addColumn<QStringList>("allow");
        QTest::addColumn<bool>("lock"); // another connection holds the table
        QTest::addColumn<QString>("said");
        // A deferred constraint trigger fires at COMMIT: the INSERT, UPDATE or DELETE itself
        // succeeds and only making it final fails. Code that judged a write by its statement alone
        // would report it as made. P0001 is the SQLSTATE the trigger raises.
        QTest::newRow("refused at commit")
            << QStringList{"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'refused' USING ERRCODE = 'P0001'; END$$",
                           "CREATE CONSTRAINT TRIGGER refuse AFTER INSERT OR UPDATE OR DELETE ON "
                           "\"Label_Index\" DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE "
                           "FUNCTION refuse()"}
            << QStringList{"DROP TRIGGER refuse ON \"Label_Index\"", "DROP FUNCTION refuse()"}
            << false << QStringLiteral("P0001");
        // A database default applies to sessions opened after it is set, hence to the db opened
        // below. The undo first switches its own session back to writing, because ALTER DATABASE
        // is itself refused in a read-only transaction.
        QTest::newRow("read-only server")
            << QStringList{"ALTER DATABASE labels SET default_transaction_read_only = on"}
            << QStringList{"SET default_transaction_read_only = off",
                           "ALTER DATABASE labels RESET default_transaction_read_only"}
            << false << QStringLiteral("読み取り専用");
        QTest::newRow("table locked by another program")
            << QStringList{} << QStringList{} << true << QStringLiteral("他のプログラムが使用中");
    }
    void refusedWritesAreTold()
    {
        QFETCH(QStringList, refuse);
        QFETCH(QStringList, allow);
        QFETCH(bool, lock);
        QFETCH(QString, said);
        LabelDatabase(server(), true).addNew(LabelRecord{QStringLiteral("before"), {}, {}});
        QVERIFY2(m_server->sql(refuse), qPrintable(m_server->why()));
        // On the passing path allow has already been run below; the second run then finds nothing
        // left to drop, and its result is not looked at.
        const auto undo = qScopeGuard([&] { m_server->sql(allow); });
        std::optional<OtherProgram> holder;
        // An EXCLUSIVE lock still lets others read, so moveFirst below finds its record, while the
        // three writes have to wait and time out.
        if (lock)
            QVERIFY(
                holder
                    .emplace(*m_server,
                             QStringList{"BEGIN", "LOCK TABLE \"Label_Index\" IN EXCLUSIVE MODE"})
                    .ok());
        LabelDatabase db(server(), false, shortWait());
        db.moveFirst();
        // The list is built in full before the loop starts, so the three writes have been tried by
        // the time the first message is checked.
        for (const QString& message :
             {failureOf([&] {
                  db.addNew(LabelRecord{QStringLiteral("refused"), {}, {}});
              }),
              failureOf([&] { db.setCurrentTitle(QStringLiteral("renamed")); }),
              failureOf([&] { db.deleteCurrent(); })})
            QVERIFY2(message.contains(said), qPrintable(message));
        // Ends the other connection, and its lock, before the table is used again.
        holder.reset();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("before"));
        QVERIFY(m_server->sql(allow));
        // A new connection sees only what the server stored, which shows that none of the refused
        // writes got through.
        LabelDatabase later(server(), false);
        QCOMPARE(everyMatch(later, QString()), QStringList{"before"});
        later.addNew(LabelRecord{QStringLiteral("after"), {}, {}});
        QCOMPARE(everyMatch(later, QString()), (QStringList{"before", "after"}));
    }

    // Refused connections are told by the server's SQLSTATE and the client
    // library's state, whatever language the server speaks.
    void connectFailuresInEveryLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("retryable");
        // Five failures for each of two locales give ten rows. Only the stopped server counts as
        // something worth trying again; the other four need a changed setting.
        for (const char* locale : {"C.UTF-8", "ja_JP.UTF-8"}) {
            const auto row = [&](const char* failure, const char* said, bool retryable) {
                QTest::addRow("%s, %s", locale, failure)
                    << QString::fromLatin1(locale) << QString::fromLatin1(failure)
                    << QString::fromUtf8(said) << retryable;
            };
            row("wrong password", "認証に失敗しました", false);
            row("no password", "認証に失敗しました", false);
            row("unknown user", "認証に失敗しました", false);
            row("no such database", "データベース nosuch がありません", false);
            row("server stopped", "接続できません", true);
        }
    }
    void connectFailuresInEveryLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, failure);
        QFETCH(QString, said);
        QFETCH(bool, retryable);
        test::PostgresServer* s = m_server.get();
        // The second server is made when the first row needs it and is kept for the rows after
        // that. A server left stopped is started again before use.
        if (locale != QLatin1String("C.UTF-8")) {
            if (!m_japanese)
                m_japanese = std::make_unique<test::PostgresServer>(locale);
            QVERIFY2(m_japanese->isRunning() || m_japanese->start(), qPrintable(m_japanese->why()));
            s = m_japanese.get();
        }
        QString url = s->url();
        ScopedEnv password("PGPASSWORD", s->password().toUtf8());
        // Sits on top of the guard above for the same variable. Being declared later it is undone
        // first, so the variable passes through the right password back to its value from before.
        std::optional<ScopedEnv> changed;
        ScopedEnv noFile("PGPASSFILE", m_dir->filePath(QStringLiteral("none")).toUtf8());
        if (failure == "wrong password")
            changed.emplace("PGPASSWORD", "not-the-password");
        else if (failure == "no password")
            changed.emplace("PGPASSWORD", QByteArray());
        else if (failure == "unknown user")
            url.replace(QStringLiteral("tavori@"), QStringLiteral("nobody_here@"));
        else if (failure == "no such database")
            url = s->url(QStringLiteral("nosuch"));
        else if (failure == "server stopped")
            QVERIFY(s->stop());
        // Brings the server back after the stopped row, on a failed check as well, since later
        // rows and tests share it.
        const auto restart = qScopeGuard([&] {
            if (!s->isRunning())
                s->start();
        });
        // ScopedEnv can only set a value, so the variable is removed here by hand; changed still
        // puts the password back at the end.
        if (failure == "no password")
            qunsetenv("PGPASSWORD");
        ScopedEnv chosen("TAVORI_DATABASE", url.toUtf8());
        ScriptedMessageBoxes messages;
        // Starts as the opposite of the expected value, so a call that leaves it alone fails the
        // last check.
        bool again = !retryable;
        QVERIFY(!LabelDatabase::openChosen(messages, {}, &again));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(said), qPrintable(messages.shown[0].text));
        QVERIFY(!messages.shown[0].text.contains(s->password()));
        QCOMPARE(again, retryable);
    }

    // A server on another machine is reached over TLS: with the authority's
    // certificate and verify-full the connection is made (and encrypted); a
    // certificate of another authority, or a host name the certificate does
    // not name, is refused with the reason.
    void tlsConnections_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QString>("said"); // empty: connects
        QTest::newRow("verify-full") << "localhost"
                                     << "ca.crt"
                                     << "";
        QTest::newRow("another authority") << "localhost"
                                           << "other-ca.crt"
                                           << "認証局";
        QTest::newRow("another host name") << "127.0.0.1"
                                           << "ca.crt"
                                           << "一致しません";
    }
    void tlsConnections()
    {
        QFETCH(QString, host);
        QFETCH(QString, ca);
        QFETCH(QString, said);
        // Done for the first row only; the later rows use the same certificates and the same
        // running server.
        if (!m_tls) {
            const QString folder = m_server->filePath(QString());
            QString why;
            QFile ext(m_server->filePath(QStringLiteral("san.ext")));
            QVERIFY(ext.open(QIODevice::WriteOnly));
            ext.write("subjectAltName=DNS:localhost\n");
            ext.close();
            // The order matters: the last command signs server.csr with ca.crt and ca.key, made by
            // the first and third. The second authority signs nothing here, so its certificate
            // can't vouch for the server. -nodes leaves the keys without a passphrase, which a
            // server started by a test could not be asked for.
            for (const QStringList& args : QList<QStringList>{
                     {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=TAVORI test authority", "-keyout", "ca.key", "-out", "ca.crt"},
                     {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=Another authority", "-keyout", "other-ca.key", "-out", "other-ca.crt"},
                     {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout",
                      "server.key", "-out", "server.csr"},
                     {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                      "-CAcreateserial", "-days", "2", "-extfile", "san.ext", "-out",
                      "server.crt"}})
                QVERIFY2(openssl(args, folder, &why), qPrintable(why));
            QVERIFY(m_server->giveToServer(m_server->filePath(QStringLiteral("server.key"))));
            QVERIFY(m_server->giveToServer(m_server->filePath(QStringLiteral("server.crt"))));
            QVERIFY(m_server->stop());
            // Set while the server is stopped, since it reads the setting and both files at its
            // next start.
            m_server->setSettings({QStringLiteral("ssl=on"),
                                   QStringLiteral("ssl_cert_file=") +
                                       m_server->filePath(QStringLiteral("server.crt")),
                                   QStringLiteral("ssl_key_file=") +
                                       m_server->filePath(QStringLiteral("server.key"))});
            QVERIFY2(m_server->start(), qPrintable(m_server->why()));
            // Comes last, so when one of the steps above fails the next row goes through the setup
            // again.
            m_tls = true;
        }
        const QString url =
            QStringLiteral("postgresql://tavori@%1:%2/labels?sslmode=verify-full&sslrootcert=%3")
                .arg(host)
                .arg(m_server->port())
                .arg(m_server->filePath(ca));
        ScopedEnv chosen("TAVORI_DATABASE", url.toUtf8());
        ScriptedMessageBoxes messages;
        // init has dropped the table, so a successful connection leads to the question whether to
        // make it. The refused rows never get that far.
        messages.answers.enqueue(MsgAnswer::Ok);
        bool retryable = true;
        auto db = LabelDatabase::openChosen(messages, {}, &retryable);
        if (said.isEmpty()) {
            QVERIFY2(db, qPrintable(messages.shown.value(0).text));
            // Asks over the connection that db itself uses: pg_backend_pid() is the server process
            // behind it, so the row read tells of this connection and no other.
            QSqlQuery q(QSqlDatabase::database(db->connectionName()));
            QVERIFY(q.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = "
                                          "pg_backend_pid()")) &&
                    q.next());
            QVERIFY(q.value(0).toBool());
            return;
        }
        QVERIFY(!db);
        QVERIFY(!retryable);
        QVERIFY2(messages.shown.value(0).text.contains(said),
                 qPrintable(messages.shown.value(0).text));
    }

    // Searches of three characters or more reach the trigram indexes instead
    // of walking the key and reading every record (a table of records with
    // track lists of a real length, where reading them all costs the most).
    void searchesUseTheTrigramIndexes()
    {
        LabelDatabase(server(), true);
        // Inserted by one statement on the server, as 30000 single addNew calls would take far
        // longer. ANALYZE gives the planner current statistics for choosing between an index and a
        // full scan.
        QVERIFY(m_server->sql(
            {QStringLiteral(
                 "INSERT INTO \"Label_Index\" (\"Title\", \"Index\", \"Rear\") "
                 "SELECT md5(i::text), (SELECT string_agg(t || '. ' || md5((i * t)::text), "
                 "E'\\r\\n') FROM generate_series(1, 12) t), 'r' "
                 "FROM generate_series(1, 30000) i"),
             QStringLiteral("ANALYZE \"Label_Index\"")}));
        LabelDatabase db(server(), false);
        QVERIFY(db.hasSearchIndex());
        // The titles and tracks are md5 texts, made of the digits 0 to 9 and a to f, so this text
        // matches nothing. The plan is checked rather than the time, which would vary from machine
        // to machine.
        const QString title = db.explainSearch(QStringLiteral("zzzqqq"), SearchFields::Title);
        QVERIFY2(title.contains(QStringLiteral("Bitmap Index Scan on \"Label_Index_Title_trgm\"")),
                 qPrintable(title));
        const QString both = db.explainSearch(QStringLiteral("zzzqqq"), SearchFields::TitleOrIndex);
        QVERIFY2(both.contains(QStringLiteral("Bitmap Index Scan on \"Label_Index_Index_trgm\"")),
                 qPrintable(both));
        // A search in both fields must not fall back to reading the table for either of them.
        QVERIFY2(!both.contains(QStringLiteral("Seq Scan")), qPrintable(both));
    }

    // Opened for the dialog, a table without the trigram indexes is searched
    // record by record while the server makes them on a connection of its own;
    // a build stopped half-way leaves no index and is begun again later.
    void indexesMadeInTheBackground()
    {
        LabelDatabase(server(), true).addNew(LabelRecord{QStringLiteral("first"), {}, {}});
        // Takes away the indexes made with the table and adds 20000 rows by direct SQL, which
        // gives the build something to work through.
        QVERIFY(m_server->sql({QStringLiteral("DROP INDEX \"Label_Index_Title_trgm\""),
                               QStringLiteral("DROP INDEX \"Label_Index_Index_trgm\""),
                               QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"Index\", "
                                              "\"Rear\") SELECT 'Title ' || i, 'Track ' || i, "
                                              "'r' FROM generate_series(1, 20000) i")}));
        DatabaseOptions later;
        later.indexWhileOpening = false;
        {
            LabelDatabase db(server(), false, later);
            QVERIFY(!db.hasSearchIndex());
            // True means there is more to do. After stopIndexBuild the same object has to answer
            // false and go on searching without the indexes.
            QVERIFY(db.buildIndexStep());
            db.stopIndexBuild();
            QVERIFY(!db.buildIndexStep());
            QCOMPARE(everyMatch(db, QStringLiteral("Title 19999")), QStringList{"Title 19999"});
        }
        LabelDatabase db(server(), false, later);
        QVERIFY(!db.hasSearchIndex());
        QCOMPARE(everyMatch(db, QStringLiteral("first")), QStringList{"first"});
        QElapsedTimer waited;
        waited.start();
        // The body is empty because the condition does the work: one step per turn until nothing
        // is left or two minutes have passed. The check after the loop tells the two endings
        // apart.
        while (db.buildIndexStep() && waited.elapsed() < 120000) {
        }
        QVERIFY(db.hasSearchIndex());
        QCOMPARE(everyMatch(db, QStringLiteral("Track 19999"), SearchFields::TitleOrIndex),
                 QStringList{"Title 19999"});
        // A new object sees the indexes too, so they exist on the server and are not merely noted
        // in the object that built them.
        QVERIFY(LabelDatabase(server(), false, later).hasSearchIndex());
    }

    // Two desks adding at the same moment, each in a process of its own:
    // every record arrives.
    void twoProcessesAdding()
    {
        LabelDatabase(server(), true);
        constexpr int perProcess = 150;
        QProcess a, b;
        for (auto [p, prefix] : {std::pair{&a, "a-"}, std::pair{&b, "b-"}}) {
            // Read after init has set PGPASSWORD, so the helpers inherit the password that the URL
            // does not carry.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TAVORI_DATABASE"), m_server->url());
            env.insert(QStringLiteral("TAVORI_TEST_ADD"), QLatin1String(prefix));
            env.insert(QStringLiteral("TAVORI_TEST_ADD_COUNT"), QString::number(perProcess));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
        }
        // Both are started before either is waited for, so that their writes can overlap.
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
        }
        LabelDatabase db(server(), false);
        QCOMPARE(db.count(), 2 * perProcess);
        // The prefixes tell whose records arrived: 150 of each, not just 300 in all.
        QCOMPARE(everyMatch(db, QStringLiteral("a-")).size(), perProcess);
        QCOMPARE(everyMatch(db, QStringLiteral("b-")).size(), perProcess);
    }

    // The server stops while the database is open: each command says so in
    // Japanese and changes nothing; once it is back the same object works on.
    void serverStoppedAndStarted()
    {
        LabelDatabase db(server(), true);
        db.addNew(LabelRecord{QStringLiteral("before"), {}, {}});
        QVERIFY(m_server->stop());
        const auto unavailable = [](const std::function<void()>& step) {
            try {
                step();
            } catch (const LabelDatabaseUnavailable& e) {
                return e.message();
            } catch (const LabelDatabaseError& e) {
                return QStringLiteral("not told as unavailable: ") + e.message();
            }
            return QStringLiteral("no failure");
        };
        // Either wording will do: that the connection was cut, or that none can be made. The list
        // is built first, so all three commands run while the server is away.
        for (const QString& said :
             {unavailable([&] { db.findFirst(QStringLiteral("before")); }), unavailable([&] {
                  db.addNew(LabelRecord{QStringLiteral("while away"), {}, {}});
              }),
              unavailable([&] { db.moveFirst(); })})
            QVERIFY2(said.contains(QStringLiteral("接続できません")) ||
                         said.contains(QStringLiteral("接続が切れていました")),
                     qPrintable(said));
        QVERIFY(m_server->start());
        // The same object has to connect again by itself, with no new opening. "while away" is
        // missing from the list below because its write was refused, not put off.
        QVERIFY(db.findFirst(QStringLiteral("before")));
        db.addNew(LabelRecord{QStringLiteral("after"), {}, {}});
        QCOMPARE(everyMatch(db, QString()), (QStringList{"before", "after"}));

        // Opening while it is away is told as something that may pass.
        QVERIFY(m_server->stop());
        ScopedEnv chosen("TAVORI_DATABASE", m_server->url().toUtf8());
        ScriptedMessageBoxes messages;
        bool retryable = false;
        QVERIFY(!LabelDatabase::openChosen(messages, {}, &retryable));
        QVERIFY2(retryable, qPrintable(messages.shown.value(0).text));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("接続できません")));
        QVERIFY(m_server->start());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Checked before the test object is made, so a helper process doesn't start a server or run
    // the tests, which would start further helpers.
    if (qEnvironmentVariableIsSet("TAVORI_TEST_ADD"))
        return addRecords(qEnvironmentVariable("TAVORI_TEST_ADD"),
                          qEnvironmentVariableIntValue("TAVORI_TEST_ADD_COUNT"));
    tst_LabelDatabaseServer test;
    // An exception Qt Test passes on still stops the server on the way out.
    try {
        return QTest::qExec(&test, argc, argv);
    } catch (...) {
        // Leaving by return runs the destructor of test, and with it that of the server it owns.
        // With an exception nobody catches, the process may end without running either.
        return 1;
    }
}

#include "tst_LabelDatabaseServer.moc"
