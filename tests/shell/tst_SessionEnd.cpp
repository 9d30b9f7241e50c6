#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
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
    }
    void endSignals()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(test::fixture(QStringLiteral("labelfile/v2.1.cdb")),
                            dir.filePath(QStringLiteral("disc.cdb"))));
        QProcess tavori;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tavori.setProcessEnvironment(env);
        tavori.setWorkingDirectory(dir.path());
        tavori.start(QStringLiteral(TAVORI_BINARY), {QStringLiteral("disc.cdb")});
        QVERIFY(tavori.waitForStarted());
        QDeadlineTimer ready(120000);
        while (!catches(tavori.processId(), signalNumber)) {
            QVERIFY2(!ready.hasExpired() && tavori.state() == QProcess::Running,
                     tavori.readAllStandardError().constData());
            QTest::qWait(20);
        }
        QCOMPARE(::kill(pid_t(tavori.processId()), signalNumber), 0);
        QVERIFY(tavori.waitForFinished(120000));
        QCOMPARE(tavori.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tavori.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("backup.cdb"))));
        QCOMPARE(read(dir.path(), QStringLiteral("backup.cdb")),
                 read(dir.path(), QStringLiteral("disc.cdb")));
    }
};

QTEST_MAIN(tst_SessionEnd)
#include "tst_SessionEnd.moc"
