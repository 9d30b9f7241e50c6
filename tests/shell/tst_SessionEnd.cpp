#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace tavori;

namespace {
// Whether the process has a handler of its own for the signal, from its status
// in /proc: the program takes SIGTERM once its window is built.
bool catches(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

LabelDocument read(const QString& dir, const QString& name)
{
    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    state.strPath = dir + QLatin1Char('/');
    state.strFileName = name;
    ScriptedMessageBoxes messages;
    LoadLabelFile(doc, state, messages);
    return doc;
}
// The program started on a label file in dir, with its own state folder, and
// running once it has taken SIGTERM. ignoreInterrupt starts it as a background
// job is started: with SIGINT ignored.
bool startTavori(QProcess& tavori, const QString& dir, const QString& file,
                 bool ignoreInterrupt = false)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir + QStringLiteral("/state"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir + QStringLiteral("/cache"));
    tavori.setProcessEnvironment(env);
    tavori.setWorkingDirectory(dir);
    if (ignoreInterrupt)
        tavori.setChildProcessModifier([] { ::signal(SIGINT, SIG_IGN); });
    tavori.start(QStringLiteral(TAVORI_BINARY), {file});
    if (!tavori.waitForStarted())
        return false;
    QDeadlineTimer ready(120000);
    while (!catches(tavori.processId(), SIGTERM)) {
        if (ready.hasExpired() || tavori.state() != QProcess::Running)
            return false;
        QTest::qWait(20);
    }
    return true;
}
} // namespace

// Told to end from outside (SIGTERM, SIGHUP, the desktop session ending), the
// program writes the backup as leaving does, without a question, and ends.
class tst_SessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void endWithoutQuestion()
    {
        QTemporaryDir dir;
        test::TestWindow w(test::Start::Up);
        w.state.strPath = dir.path() + QLatin1Char('/');
        w.state.strFileName = QStringLiteral("disc.cdb");
        w.doc.strTitle = QStringLiteral("まだ保存していない");
        QDialog database(&w.window);
        database.show();
        w.window.databaseDialog() = &database;
        bool left = false;
        connect(&w.window, &frmMain::left, this, [&] { left = true; });

        w.window.endWithoutQuestion();
        QVERIFY(left);
        QVERIFY(w.messages.shown.isEmpty());
        QVERIFY(database.isHidden());
        QCOMPARE(w.state.strFileName, QStringLiteral("disc.cdb"));
        QCOMPARE(read(dir.path(), QStringLiteral("backup.cdb")).strTitle,
                 QStringLiteral("まだ保存していない"));
        // The windows that close on the way out ask nothing either.
        QCloseEvent close;
        QCoreApplication::sendEvent(&w.window, &close);
        QVERIFY(close.isAccepted());
        QVERIFY(w.messages.shown.isEmpty());
    }

    void endSignals_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGQUIT") << SIGQUIT;
    }
    void endSignals()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(test::fixture(QStringLiteral("labelfile/v2.1.cdb")),
                            dir.filePath(QStringLiteral("disc.cdb"))));
        QProcess tavori;
        QVERIFY2(startTavori(tavori, dir.path(), QStringLiteral("disc.cdb")),
                 tavori.readAllStandardError().constData());
        QVERIFY(catches(tavori.processId(), signalNumber));
        QCOMPARE(::kill(pid_t(tavori.processId()), signalNumber), 0);
        QVERIFY(tavori.waitForFinished(120000));
        QCOMPARE(tavori.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tavori.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("backup.cdb"))));
        QCOMPARE(read(dir.path(), QStringLiteral("backup.cdb")),
                 read(dir.path(), QStringLiteral("disc.cdb")));
    }

    // Started in the background of a shell, Ctrl-C in that shell is not ours.
    void interruptIgnoredAtStartStaysIgnored()
    {
        QTemporaryDir dir;
        QProcess tavori;
        QVERIFY(startTavori(tavori, dir.path(), QStringLiteral("new.cdb"), true));
        QVERIFY(!catches(tavori.processId(), SIGINT));
        QCOMPARE(::kill(pid_t(tavori.processId()), SIGINT), 0);
        QVERIFY(!tavori.waitForFinished(500));
        QCOMPARE(::kill(pid_t(tavori.processId()), SIGTERM), 0);
        QVERIFY(tavori.waitForFinished(120000));
        QCOMPARE(tavori.exitCode(), 0);
    }

    // "Data File Error." is open while start-up reads the file; the end must
    // come all the same, and once.
    void endWhileStartUpMessageIsOpen()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath(QStringLiteral("odd.cdb")),
                               QByteArray("\"Tavo_v9.9_Data\"\r\n")));
        QProcess tavori;
        QVERIFY(startTavori(tavori, dir.path(), QStringLiteral("odd.cdb")));
        QTest::qWait(300);
        QCOMPARE(::kill(pid_t(tavori.processId()), SIGTERM), 0);
        QVERIFY2(tavori.waitForFinished(20000), "still running after SIGTERM");
        QCOMPARE(tavori.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tavori.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("backup.cdb"))));
    }

    // A backup that cannot be written (here a folder stands in its place,
    // which stops root too) is said on standard error and ends in failure.
    void endWithoutBackupFails()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("backup.cdb")));
        QProcess tavori;
        QVERIFY(startTavori(tavori, dir.path(), QStringLiteral("new.cdb")));
        QCOMPARE(::kill(pid_t(tavori.processId()), SIGTERM), 0);
        QVERIFY(tavori.waitForFinished(120000));
        QCOMPARE(tavori.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tavori.exitCode(), 1);
        QVERIFY(QString::fromUtf8(tavori.readAllStandardError())
                    .contains(QStringLiteral("バックアップファイル")));
    }
};

QTEST_MAIN(tst_SessionEnd)
#include "tst_SessionEnd.moc"
