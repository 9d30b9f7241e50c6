/*
 * Runs the Database command against a real SQLite file and watches the modeless dialog that the
 * main window keeps for it. A test writes the label database first, if it wants one, then puts up
 * a window, runs the command and reads the dialog back through databaseDialog(), reaching its
 * controls by object name. init() gives each test a new current directory, so a database from one
 * test does not turn up in the next. A closed dialog goes by deferred deletion, which has to be
 * carried out before its absence can be checked.
 */
#include "dialogs/frmDataBase.h"
#include "document/database/LabelDatabase.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <optional>

using namespace tavori;

namespace {
struct Fixture : test::TestWindow
{
    Fixture() : test::TestWindow(test::Start::Up) {}
};

void processDeletes()
{
    // A deferred deletion waits for the event loop, to which a running test function does not
    // return, so it is sent by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class tst_DatabaseCommand : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void cleanup() { m_dir.reset(); }

    void opensOnceAndComesForward()
    {
        LabelDatabase::createEmpty(LabelDatabase::fileName());
        {
            // The block ends this LabelDatabase before the window is up, so the dialog does not
            // share the file with it.
            LabelDatabase db(LabelDatabase::fileName());
            db.addNew({QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("R")});
            db.addNew({QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("R")});
        }
        Fixture f;
        runCommand(f.window, Command::Database);
        // A QPointer turns null when its dialog is destroyed; the checks after close() rest on
        // that.
        QPointer<QWidget> first = f.window.databaseDialog();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QVERIFY(f.modal.ran.isEmpty());
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));

        // Searching for B leaves the first record, so the checks below can tell the kept dialog
        // from a new one, which would show A.
        first->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("B"));
        first->findChild<QPushButton*>("Command5")->click();
        cmdDatabase(f.window.session());
        QCOMPARE(f.window.databaseDialog(), first);
        QCOMPARE(first->findChild<QLineEdit*>("Text2")->text(), QStringLiteral("B"));
        QCOMPARE(first->findChild<QPlainTextEdit*>("Text1")->toPlainText(), QStringLiteral("B"));

        // A load redraws the main window at once.
        f.window.setWindowTitle(QStringLiteral("stale"));
        // No events are processed between the click and the checks, so a redraw that was merely
        // posted would leave the title stale.
        first->findChild<QPushButton*>("Command3")->click();
        QCOMPARE(f.doc.strTitle, QStringLiteral("B"));
        QVERIFY(f.window.windowTitle() != QStringLiteral("stale"));

        first->close();
        processDeletes();
        QVERIFY(!first);
        QVERIFY(!f.window.databaseDialog());
        // Opened afresh after closing: the first record again.
        cmdDatabase(f.window.session());
        QVERIFY(f.window.databaseDialog());
        QCOMPARE(f.window.databaseDialog()->findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                 QStringLiteral("A"));
        QVERIFY(f.messages.shown.isEmpty());

        // Escape leaves it open with what was typed, as in every form; the
        // close box closes it, writing back an edit of the title first.
        QPointer<QWidget> second = f.window.databaseDialog();
        auto* text1 = second->findChild<QPlainTextEdit*>("Text1");
        text1->setFocus();
        QTest::keyClicks(text1, QStringLiteral("+"));
        QTest::keyClick(text1, Qt::Key_Escape);
        // Escape goes to the text box and then to the dialog itself; a close by either would null
        // the pointer once the deletions are processed.
        QTest::keyClick(second, Qt::Key_Escape);
        processDeletes();
        QVERIFY(second);
        QVERIFY(second->isVisible());
        QCOMPARE(text1->toPlainText(), QStringLiteral("+A"));
        second->close();
        processDeletes();
        QVERIFY(!second);
        // Read through a new LabelDatabase after the dialog is gone, so the title checked is the
        // stored one.
        LabelDatabase db(LabelDatabase::fileName());
        db.moveFirst();
        QCOMPARE(db.currentRecord()->Title, QStringLiteral("+A"));
    }

    void noDialogWithoutDatabase()
    {
        Fixture f;
        f.messages.answers.enqueue(MsgAnswer::Cancel);
        cmdDatabase(f.window.session());
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(!f.window.databaseDialog());
        QVERIFY(!QFileInfo::exists(LabelDatabase::fileName()));
        // A dialog built and then given up with deleteLater() would still be a child of the window
        // until this runs.
        processDeletes();
        QVERIFY(f.window.findChildren<frmDataBase*>().isEmpty());
    }

    // Held by another program when the command runs: the dialog is shown all
    // the same, and works once the other program lets go.
    void heldDatabaseStillGivesTheDialog()
    {
        LabelDatabase::createEmpty(LabelDatabase::fileName());
        LabelDatabase(LabelDatabase::fileName()).addNew({QStringLiteral("A"), {}, {}});
        // A short wait, so that the test does not sit out the usual five seconds.
        qputenv("TAVORI_DATABASE_WAIT_MS", "200");
        // A failing QVERIFY or QCOMPARE returns at once; the guard takes the variable away then
        // too.
        const auto usual = qScopeGuard([] { qunsetenv("TAVORI_DATABASE_WAIT_MS"); });
        Fixture f;
        {
            // The block also ends this QSqlDatabase object: removeDatabase() warns of a connection
            // still in use while one is alive.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
            holder.setDatabaseName(LabelDatabase::fileName());
            QVERIFY(holder.open());
            // EXCLUSIVE takes the lock at once, not at the first write, so the command meets a
            // file already held.
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            cmdDatabase(f.window.session());
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
            holder.close();
        }
        QSqlDatabase::removeDatabase("holder");
        QCOMPARE(f.messages.shown.size(), 1);
        auto* dialog = qobject_cast<frmDataBase*>(f.window.databaseDialog());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        dialog->findChild<QPushButton*>("Command5")->click();
        QCOMPARE(dialog->findChild<QPlainTextEdit*>("Text1")->toPlainText(), QStringLiteral("A"));
        QCOMPARE(f.messages.shown.size(), 1);
    }
};

QTEST_MAIN(tst_DatabaseCommand)
#include "tst_DatabaseCommand.moc"
