#include "document/AnsiCodec.h"
#include "document/DatedBackups.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "platform/MessageBoxes.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavori;

// The dated copies of the backups, the mark a run leaves, and the bytes of a
// backup of any label.
class tst_DatedBackups : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_home.path()));
        QDir(DatedBackups::folder()).removeRecursively();
        QDir(m_home.filePath(QStringLiteral("TAVORI/runs"))).removeRecursively();
    }

    void newestTwentyStay()
    {
        for (int i = 0; i < 25; ++i)
            QCOMPARE(DatedBackups::keep(QByteArray("label ") + QByteArray::number(i)), QString());
        const QList<DatedBackups::Entry> kept = DatedBackups::list();
        QCOMPARE(kept.size(), DatedBackups::kKept);
        QCOMPARE(test::readAll(kept.first().path), QByteArray("label 24"));
        QCOMPARE(test::readAll(kept.last().path), QByteArray("label 5"));
        for (qsizetype i = 1; i < kept.size(); ++i)
            QVERIFY(kept[i - 1].written >= kept[i].written);
        QVERIFY(kept.first().path.startsWith(m_home.filePath(QStringLiteral("TAVORI/backups/"))));
        // The same backup again is no new copy.
        QCOMPARE(DatedBackups::keep("label 24"), QString());
        QCOMPARE(DatedBackups::list().first().path, kept.first().path);
        QCOMPARE(DatedBackups::list().size(), DatedBackups::kKept);
    }

    void unwritableFolderIsSaid()
    {
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("TAVORI"))));
        QVERIFY(test::writeAll(DatedBackups::folder(), "a file where the folder goes"));
        QVERIFY(!DatedBackups::keep("label").isEmpty());
        QVERIFY(QFile::remove(DatedBackups::folder()));
    }

    // A run that is gone and left its mark ended badly; one still running did not.
    void marksOfRuns()
    {
        QVERIFY(!DatedBackups::lastRunEndedBadly());
        DatedBackups::beginRun();
        QVERIFY(!DatedBackups::lastRunEndedBadly()); // this run's own mark
        DatedBackups::endRun();
        QVERIFY(!DatedBackups::lastRunEndedBadly());

        const pid_t child = ::fork();
        if (child == 0) {
            DatedBackups::beginRun();
            ::_exit(0); // ends without taking its mark away, as a crash does
        }
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(DatedBackups::lastRunEndedBadly());
        QVERIFY(!DatedBackups::lastRunEndedBadly()); // said once
    }

    // A character the code page cannot hold never stops a backup: that one is
    // written in UTF-8 after a byte order mark, and reads back as it was.
    void backupOfAnyLabel_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inCodePage");
        QTest::newRow("code page") << QStringLiteral("夏の終わり～") << true;
        QTest::newRow("emoji") << QStringLiteral("夏 😀") << false;
        QTest::newRow("hangul") << QStringLiteral("여름") << false;
        QTest::newRow("accents") << QStringLiteral("Café \"Bleu\"") << false;
    }
    void backupOfAnyLabel()
    {
        QFETCH(QString, title);
        QFETCH(bool, inCodePage);
        QTemporaryDir dir;
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        doc.strTitle = title;
        state.strPath = dir.path() + QLatin1Char('/');
        state.strFileName = QStringLiteral("backup.cdb");
        const QByteArray bytes = SaveBackupLabelFile(doc, state);
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), !inCodePage);
        if (inCodePage) {
            state.strFileName = QStringLiteral("saved.cdb");
            SaveLabelFile(doc, state);
            QCOMPARE(test::readAll(dir.filePath(QStringLiteral("saved.cdb"))), bytes);
            state.strFileName = QStringLiteral("backup.cdb");
        }
        LabelDocument back;
        NewDocument(back, state);
        state.strFileName = QStringLiteral("backup.cdb");
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(back, state, messages), LoadOutcome::Read);
        QCOMPARE(back.strTitle, AnsiCodec::replaceQuotes(title));
    }
};

QTEST_GUILESS_MAIN(tst_DatedBackups)
#include "tst_DatedBackups.moc"
