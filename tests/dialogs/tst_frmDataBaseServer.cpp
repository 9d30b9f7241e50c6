/*
 * Runs frmDataBase against a real PostgreSQL server that initTestCase starts and announces through
 * environment variables, which have to be in place before the first dialog is built. The server
 * and the settings folder last for the whole run, while init gives each test a new current
 * directory and a database without its table. The tests press the dialog's buttons through their
 * object names and read the outcome from its widgets, the label document and the scripted message
 * boxes. One test covers the normal round trip, the other stops and restarts the server under open
 * dialogs.
 */
#include "dialogs/frmDataBase.h"
#include "platform/MessageBoxes.h"
#include "support/PostgresServer.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace tavori;

// The database dialog over a PostgreSQL server of the test's own, chosen by
// TAVORI_DATABASE.
class tst_frmDataBaseServer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<test::PostgresServer> m_server;
    // Optional so that init can build it and cleanup can destroy it around each test, although the
    // test object itself lives for the whole run.
    std::optional<test::TemporaryCurrentDir> m_dir;

    QString shownTitle(frmDataBase& dialog)
    {
        return dialog.findChild<QPlainTextEdit*>("Text1")->toPlainText();
    }
    // click() runs the connected slots before it returns, so the result can be read with
    // shownTitle straight after this call.
    void search(frmDataBase& dialog, const QString& text)
    {
        dialog.findChild<QLineEdit*>("Text2")->setText(text);
        dialog.findChild<QPushButton*>("Command5")->click();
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
        // The address and password come from the running server, so these two can be set only
        // after the check above.
        qputenv("TAVORI_DATABASE", m_server->url().toUtf8());
        qputenv("PGPASSWORD", m_server->password().toUtf8());
    }
    void cleanupTestCase() { m_server.reset(); }
    // Runs before each test. serverAwayAndBack stops the server on purpose, and a check that fails
    // there would leave it down, so it is started again here. Dropping the table makes the tests
    // independent of their order: worksOnTheServer needs it missing, serverAwayAndBack makes its
    // own.
    void init()
    {
        QVERIFY(m_dir.emplace().isValid());
        if (!m_server->isRunning())
            QVERIFY(m_server->start());
        QVERIFY(m_server->sql({QStringLiteral("DROP TABLE IF EXISTS \"Label_Index\"")}));
    }
    void cleanup() { m_dir.reset(); }

    // Made after asking, named in the caption line, worked like the file.
    void worksOnTheServer()
    {
        LabelDocument doc;
        doc.strTitle = QStringLiteral("夏のアルバム");
        doc.strIndex = QStringLiteral("1. 海\r\n2. Memories");
        ScriptedMessageBoxes messages;
        // One answer for the one question expected, which comes because init dropped the table.
        // The count of 1 is checked again at the end, so saving, searching and loading must not
        // ask anything.
        messages.answers.enqueue(MsgAnswer::Ok);
        int redraws = 0;
        frmDataBase dialog(doc, messages, [&] { ++redraws; });
        QVERIFY(dialog.hasDatabase());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(dialog.findChild<QLabel*>("DataLabelCaption")->text(),
                 QStringLiteral("データベースサーバー=127.0.0.1:%1/labels").arg(m_server->port()));
        // Saves the document as it stands; the second press below saves it again under the title
        // 冬, so the search has two records to choose between.
        dialog.findChild<QPushButton*>("Command2")->click();
        doc.strTitle = QStringLiteral("冬");
        dialog.findChild<QPushButton*>("Command2")->click();
        // アルバ is only the middle part of 夏のアルバム, so a search that wanted the whole title would
        // fail here.
        search(dialog, QStringLiteral("アルバ"));
        QCOMPARE(shownTitle(dialog), QStringLiteral("夏のアルバム"));
        // Loads the record shown into the document. The title was 冬 until now, so its return to
        // 夏のアルバム proves the copy, and the redraw callback must have run just once.
        dialog.findChild<QPushButton*>("Command3")->click();
        QCOMPARE(doc.strTitle, QStringLiteral("夏のアルバム"));
        QCOMPARE(redraws, 1);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(!QFile::exists(LabelDatabase::fileName()));
    }

    // The server goes away mid-session: the command says so and the dialog
    // stays; once the server is back its commands work again. A dialog opened
    // while the server is away opens the database on its next command.
    void serverAwayAndBack()
    {
        // With the table already there the dialog has nothing to ask, which is why no answer is
        // queued. The count of 1 after the failed search therefore also shows that opening was
        // silent.
        QVERIFY(m_server->sql(
            {QStringLiteral(
                 "CREATE TABLE \"Label_Index\" (\"ID\" BIGSERIAL PRIMARY KEY, \"Title\" TEXT, "
                 "\"Index\" TEXT, \"Rear\" TEXT)"),
             QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\") "
                            "VALUES ('one'), ('two')")}));
        LabelDocument doc;
        ScriptedMessageBoxes messages;
        frmDataBase dialog(doc, messages, [] {});
        QVERIFY(dialog.hasDatabase());
        QVERIFY(m_server->stop());
        search(dialog, QStringLiteral("two"));
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("接続")),
                 qPrintable(messages.shown[0].text));
        // A null override cursor means the failed command did not leave a busy cursor behind.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(m_server->start());
        // Counted before the retry, so that a search that works is seen to add no message.
        const qsizetype told = messages.shown.size();
        search(dialog, QStringLiteral("two"));
        QCOMPARE(shownTitle(dialog), QStringLiteral("two"));
        QCOMPARE(messages.shown.size(), told);

        QVERIFY(m_server->stop());
        ScriptedMessageBoxes later;
        // Built while the server is down: it reports the failure once and stays waiting. The
        // search further down then has to open the database and find the record in one press, with
        // no second message.
        frmDataBase opened(doc, later, [] {});
        QVERIFY(opened.waitsForDatabase());
        QCOMPARE(later.shown.size(), 1);
        QVERIFY(later.shown[0].text.contains(QStringLiteral("接続できません")));
        QVERIFY(m_server->start());
        search(opened, QStringLiteral("one"));
        QVERIFY(opened.hasDatabase());
        QCOMPARE(shownTitle(opened), QStringLiteral("one"));
        QCOMPARE(later.shown.size(), 1);
    }
};

// The test object stands outside the try block, so its destructor, and with it that of the server
// it owns, runs on both ways out. It is declared after the application and so is destroyed before
// it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_frmDataBaseServer test;
    // An exception Qt Test passes on still stops the server on the way out.
    try {
        return QTest::qExec(&test, argc, argv);
    } catch (...) {
        return 1;
    }
}
#include "tst_frmDataBaseServer.moc"
