#include "dialogs/frmBackups.h"
#include "document/DatedBackups.h"
#include "document/EarlierContent.h"
#include "document/LabelFile.h"
#include "shell/Commands.h"
#include "shell/LabelHistory.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

// Every backup also stays as a dated copy, which the file menu lists with its
// card and a start after a bad end offers.
class tst_BackupCommands : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

    // Backs up a label of each title, oldest first, through the window.
    void backUp(const QStringList& titles, const QString& dir)
    {
        test::TestWindow w(test::Start::Up);
        w.state.strPath = dir + QLatin1Char('/');
        for (const QString& title : titles) {
            w.doc.strTitle = title;
            QCOMPARE(w.window.writeBackupLabelFile(), QString());
        }
    }

private slots:
    void initTestCase() { test::initFonts(); }
    void init()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_home.path()));
        QDir(DatedBackups::folder()).removeRecursively();
    }

    // The item stands after the specified items of the file menu, behind a separator.
    void menuItemAfterTheSpecifiedOnes()
    {
        test::TestWindow w;
        auto* menu = w.window.findChild<QMenu*>(QStringLiteral("mnuFile"));
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() >= 3);
        QCOMPARE(actions.last()->objectName(), QStringLiteral("mnuRestoreBackup"));
        QCOMPARE(actions.last()->text(), QStringLiteral("&B/バックアップから復元…"));
        QVERIFY(actions[actions.size() - 2]->isSeparator());
        QCOMPARE(actions[actions.size() - 3]->objectName(), QStringLiteral("mnuQuit"));
    }

    // A signal-ended session left the unsaved title in the backup; leaving the
    // next, empty, run writes backup.cdb over it, but the dated copy stays and
    // the menu item brings it back with its card drawn.
    void restoreTheChosenBackup()
    {
        QTemporaryDir dir;
        backUp({QStringLiteral("一枚目"), QStringLiteral("二枚目"), QString()}, dir.path());
        QCOMPARE(DatedBackups::list().size(), 3);

        test::TestWindow w(test::Start::Up);
        w.state.strFileName = QStringLiteral("mine.cdb");
        QStringList listed;
        bool cardDrawn = false;
        w.modal.steps.enqueue([&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("lstBackups"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            list->setCurrentRow(1);
            cardDrawn = !d.findChild<QLabel*>(QStringLiteral("picCard"))->pixmap().isNull();
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        runCommand(w.window, Command::RestoreBackup);
        QCOMPARE(w.modal.ran, QStringList{QStringLiteral("frmBackups")});
        QCOMPARE(listed.size(), 3);
        QVERIFY2(listed[0].contains(QStringLiteral("タイトルなし")), qPrintable(listed[0]));
        QVERIFY2(listed[1].contains(QStringLiteral("二枚目")), qPrintable(listed[1]));
        QVERIFY(cardDrawn);
        QCOMPARE(w.doc.strTitle, QStringLiteral("二枚目"));
        QCOMPARE(w.state.strFileName, QStringLiteral("mine.cdb"));
        QVERIFY(w.messages.shown.isEmpty());
        // It is one step of the history like any change of the label.
        w.window.history().undo();
        QCOMPARE(w.doc.strTitle, QString());
    }

    void nothingToRestore()
    {
        test::TestWindow w(test::Start::Up);
        runCommand(w.window, Command::RestoreBackup);
        QVERIFY(w.modal.ran.isEmpty());
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.shown.first().text.startsWith(
            QStringLiteral("バックアップはまだありません。")));
    }

    void startAfterABadEndOffersTheNewest_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgAnswer::Yes);
        QTest::newRow("no") << int(MsgAnswer::No);
    }
    void startAfterABadEndOffersTheNewest()
    {
        QFETCH(int, answer);
        QTemporaryDir dir;
        backUp({QStringLiteral("古い"), QStringLiteral("まだ保存していない 😀")}, dir.path());
        test::TestWindow w(test::Start::Up);
        w.messages.answers.enqueue(MsgAnswer(answer));
        offerNewestBackup(w.window.session());
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown.first().buttons, MsgButtons::YesNo);
        QVERIFY(w.messages.shown.first().detail.contains(QStringLiteral("まだ保存していない")));
        QCOMPARE(w.doc.strTitle, MsgAnswer(answer) == MsgAnswer::Yes
                                     ? QStringLiteral("まだ保存していない 😀")
                                     : QString());
    }

    // A file a write in place left torn is offered back at the start.
    void tornFileOfferedAtTheStart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("put back") << int(MsgAnswer::Yes);
        QTest::newRow("keep as it is") << int(MsgAnswer::No);
    }
    void tornFileOfferedAtTheStart()
    {
        QFETCH(int, answer);
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        const QString file = cache.filePath(QStringLiteral("card.cdb"));
        QVERIFY(!EarlierContent::keep(file, "earlier", "new").isEmpty());
        QVERIFY(test::writeAll(file, "neearlier"));
        test::TestWindow w(test::Start::Up);
        w.messages.answers.enqueue(MsgAnswer(answer));
        offerEarlierContent(w.window.session());
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.shown.first().text.contains(file));
        QCOMPARE(test::readAll(file),
                 QByteArray(MsgAnswer(answer) == MsgAnswer::Yes ? "earlier" : "neearlier"));
        // Asked once either way.
        offerEarlierContent(w.window.session());
        QCOMPARE(w.messages.shown.size(), 1);
    }

    // The end from outside backs up a label of any character.
    void endBacksUpAnyLabel()
    {
        QTemporaryDir dir;
        test::TestWindow w(test::Start::Up);
        w.state.strPath = dir.path() + QLatin1Char('/');
        w.doc.strTitle = QStringLiteral("そのまま残す 한국어");
        QVERIFY(w.window.endWithoutQuestion());
        QVERIFY(
            test::readAll(dir.filePath(QStringLiteral("backup.cdb"))).startsWith("\xEF\xBB\xBF"));
        QCOMPARE(DatedBackups::list().size(), 1);
    }
};

QTEST_MAIN(tst_BackupCommands)
#include "tst_BackupCommands.moc"
