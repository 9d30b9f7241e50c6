#include "document/database/DatabaseServer.h"
#include "document/database/LabelDatabase.h"
#include "platform/MessageBoxes.h"
#include "support/LabelSearchCases.h"
#include "support/PostgresServer.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace tavori;
using test::everyMatch;

namespace {
// Set while it lives, the variable it replaced back afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A second process of this test that adds records under a prefix of its own.
int addRecords(const QString& prefix, int count)
{
    try {
        const auto server =
            DatabaseServer::fromUrl(qEnvironmentVariable("TAVORI_DATABASE"), nullptr);
        if (!server)
            return 2;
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
} // namespace

class tst_LabelDatabaseServer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<test::PostgresServer> m_server;
    std::optional<test::TemporaryCurrentDir> m_dir;
    std::optional<ScopedEnv> m_password;

    DatabaseServer server() const { return *DatabaseServer::fromUrl(m_server->url(), nullptr); }
    void emptyTable()
    {
        QVERIFY2(m_server->sql({QStringLiteral("DROP TABLE IF EXISTS \"Label_Index\"")}),
                 qPrintable(m_server->why()));
    }

private slots:
    void initTestCase()
    {
        // Settings of this run's own: both locales run at once.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        m_server = std::make_unique<test::PostgresServer>();
        if (!m_server->isRunning())
            TAVORI_SKIP(qPrintable(QStringLiteral("no PostgreSQL server to test against: ") +
                             m_server->why()));
    }
    void cleanupTestCase() { m_server.reset(); }
    void init()
    {
        QVERIFY(m_dir.emplace().isValid());
        m_password.emplace("PGPASSWORD", m_server->password().toUtf8());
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
        for (const LabelRecord& r : test::searchRecords()) {
            file.addNew(r);
            onServer.addNew(r);
        }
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
        db.moveFirst();
        QVERIFY(!db.hasCurrent());
        const LabelRecord whole{QStringLiteral("夏の歌\r\n2枚目"),
                                QStringLiteral("1. 海\r\n2. 'quoted' \\ %_"), QString()};
        db.addNew(whole);
        db.addNew(whole);
        db.addNew(LabelRecord{QStringLiteral("third"), {}, {}});
        QCOMPARE(db.count(), 3);
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("third"));
        db.moveFirst();
        QCOMPARE(*db.currentRecord(), whole);
        db.movePrevious();
        db.setCurrentTitle(QStringLiteral("first"));
        db.moveNext();
        QCOMPARE(*db.currentRecord(), whole);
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
            QSettings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"))
                .setValue(QStringLiteral("Database/Server"), m_server->url());
        } else {
            chosen.emplace("TAVORI_DATABASE", m_server->url().toUtf8());
        }
        const auto forget = qScopeGuard([] {
            QSettings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"))
                .remove(QStringLiteral("Database"));
        });
        QCOMPARE(LabelDatabase::chosenCaption(),
                 QStringLiteral("データベースサーバー=127.0.0.1:%1/labels").arg(m_server->port()));
        ScriptedMessageBoxes messages;
        messages.answers.enqueue(create ? MsgAnswer::Ok : MsgAnswer::Cancel);
        auto db = LabelDatabase::openChosen(messages);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].buttons == MsgButtons::OkCancel);
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("Label_Index")));
        QCOMPARE(bool(db), create);
        QVERIFY(!QFile::exists(LabelDatabase::fileName()));
        if (!create)
            return;
        db->addNew(LabelRecord{QStringLiteral("on the server"), {}, {}});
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
        LabelDatabase(server(), true).addNew(LabelRecord{QStringLiteral("t"), {}, {}});
        m_password.reset();
        ScopedEnv noFile("PGPASSFILE", m_dir->filePath(QStringLiteral("none")).toUtf8());
        ScopedEnv chosen("TAVORI_DATABASE", m_server->url().toUtf8());
        ScriptedMessageBoxes messages;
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
        f.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                    .arg(m_server->port())
                    .arg(test::PostgresServer::user(), m_server->password())
                    .toUtf8());
        f.close();
        QFile::setPermissions(pgpass, QFile::ReadOwner | QFile::WriteOwner);
        ScopedEnv file("PGPASSFILE", pgpass.toUtf8());
        auto db = LabelDatabase::openChosen(messages);
        QVERIFY(db);
        QCOMPARE(db->count(), 1);
    }

    // Two desks adding at the same moment, each in a process of its own:
    // every record arrives.
    void twoProcessesAdding()
    {
        LabelDatabase(server(), true);
        constexpr int perProcess = 150;
        QProcess a, b;
        for (auto [p, prefix] : {std::pair{&a, "a-"}, std::pair{&b, "b-"}}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TAVORI_DATABASE"), m_server->url());
            env.insert(QStringLiteral("TAVORI_TEST_ADD"), QLatin1String(prefix));
            env.insert(QStringLiteral("TAVORI_TEST_ADD_COUNT"), QString::number(perProcess));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
        }
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
        }
        LabelDatabase db(server(), false);
        QCOMPARE(db.count(), 2 * perProcess);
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
        for (const QString& said :
             {unavailable([&] { db.findFirst(QStringLiteral("before")); }), unavailable([&] {
                  db.addNew(LabelRecord{QStringLiteral("while away"), {}, {}});
              }),
              unavailable([&] { db.moveFirst(); })})
            QVERIFY2(said.contains(QStringLiteral("接続できません")) ||
                         said.contains(QStringLiteral("接続が切れていました")),
                     qPrintable(said));
        QVERIFY(m_server->start());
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
    if (qEnvironmentVariableIsSet("TAVORI_TEST_ADD"))
        return addRecords(qEnvironmentVariable("TAVORI_TEST_ADD"),
                          qEnvironmentVariableIntValue("TAVORI_TEST_ADD_COUNT"));
    tst_LabelDatabaseServer test;
    // An exception Qt Test passes on still stops the server on the way out.
    try {
        return QTest::qExec(&test, argc, argv);
    } catch (...) {
        return 1;
    }
}

#include "tst_LabelDatabaseServer.moc"
