/*
 * Checks that a command which changes the label leaves one named undo step, that undo and redo
 * bring back the label and its file name, and that an unchanged label leaves no step. Window
 * supplies a started main window whose dialogs and file choosers answer from queues, and kCases
 * pairs commands with the script that prepares them and the step text expected. Scripts have to
 * run before runCommand, because the tests compare the label as soon as that call returns. Label
 * and run state are read directly from the window's doc and state, the steps from its undo stack.
 */
#include "document/CsvExchange.h"
#include "document/LabelDocument.h"
#include "document/database/LabelDatabase.h"
#include "shell/Commands.h"
#include "shell/DirListBox.h"
#include "shell/LabelHistory.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>
#include <functional>

using namespace tavori;

namespace {

using Choosers = ScriptedCommonDialogBackend;

// A started window with two shortcuts for these tests: stack() to inspect the recorded steps, and
// ok() to script a dialog that is edited and confirmed.
struct Window : test::TestWindow
{
    Window() : test::TestWindow(test::Start::Up) {}
    QUndoStack& stack() { return window.history().stack(); }
    // Queues one dialog step: edit fills in the fields, then cmdOK is clicked, so edit must not
    // close the dialog itself. The step runs after ok() has returned, which is why the lambda
    // holds its own copy of edit. It fits just the dialogs whose confirming button is named
    // exactly cmdOK.
    void ok(std::function<void(QDialog&)> edit)
    {
        modal.steps.enqueue([edit](QDialog& d) {
            edit(d);
            d.findChild<QPushButton*>("cmdOK")->click();
        });
    }
};

// One command as a user runs it: what it needs is laid out in the working
// directory, its dialog is scripted, and the label changes.
struct Case
{
    // Names the test row in eachCommandUndoesAndRedoes.
    const char* name;
    Command command;
    // The step's text in UTF-8, compared with undoText() and redoText(). The Edit menu shows the
    // same text in parentheses after its own caption.
    const char* step;
    // Runs before the command. It may edit the label directly, as "new" does, so a test that wants
    // the state before the command has to copy the label after this call.
    std::function<void(Window&, const test::TemporaryCurrentDir&)> script;
};

// Other tests pick rows by position: 1 is the title, and fiveCommandsWalkBackAndForth uses 1, 4,
// 5, 2 and 0. New rows therefore go at the end, or those numbers must be changed with them.
const Case kCases[] = {
    {"new", Command::New, "新規作成",
     [](Window& x, const test::TemporaryCurrentDir&) {
         // An afternoon's work that New throws away.
         x.doc.strTitle = QStringLiteral("午後の仕事");
         x.doc.strIndex = QStringLiteral("1. 朝\r\n2. 昼");
         x.doc.intLayout = 3;
     }},
    {"title", Command::Title, "タイトルの変更",
     [](Window& x, const test::TemporaryCurrentDir&) {
         x.ok([](QDialog& d) {
             d.findChild<QPlainTextEdit*>("txtTitle")->setPlainText(QStringLiteral("海の歌"));
         });
     }},
    {"index", Command::Index, "インデックスの変更",
     [](Window& x, const test::TemporaryCurrentDir&) {
         x.ok([](QDialog& d) {
             d.findChild<QPlainTextEdit*>("txtSong")->setPlainText(QStringLiteral("1. 波\n2. 砂"));
         });
     }},
    {"standard", Command::Hyoujun, "標準文字と枠線の変更",
     [](Window& x, const test::TemporaryCurrentDir&) {
         x.ok([](QDialog& d) { d.findChild<QComboBox*>("cmbWaku")->setCurrentIndex(4); });
     }},
    {"spine", Command::Back, "背表紙とCDシール数の変更",
     [](Window& x, const test::TemporaryCurrentDir&) {
         // Two fields change in one dialog and still count as one step: a step stands for a
         // command, not for a field.
         x.ok([](QDialog& d) {
             d.findChild<QLineEdit*>("txtRear")->setText(QStringLiteral("背の題"));
             d.findChild<QComboBox*>("cmbSeal")->setCurrentIndex(2);
         });
     }},
    {"layout", Command::Layout, "レイアウトの変更",
     [](Window& x, const test::TemporaryCurrentDir&) {
         x.ok([](QDialog& d) { d.findChild<QRadioButton*>("optlay2")->click(); });
     }},
    {"picture", Command::Picture, "挿絵の変更",
     [](Window& x, const test::TemporaryCurrentDir& dir) {
         // The chooser's answer names a file that has to exist when the command reads it, so the
         // picture is written first.
         QImage image(8, 4, QImage::Format_RGB32);
         image.fill(Qt::darkCyan);
         QVERIFY(image.save(dir.filePath("sea.bmp"), "BMP"));
         x.choosers.responses.enqueue(Choosers::chooseFile(dir.filePath("sea.bmp")));
     }},
    {"load", Command::Load, "ラベルの読込",
     [](Window& x, const test::TemporaryCurrentDir& dir) {
         // Title and title size are set apart from a new label's, so that loading the file over
         // the window's fresh label is a visible change.
         LabelDocument old = test::newLabel();
         old.strTitle = QStringLiteral("去年の盤");
         old.intTitleSize = 30;
         test::writeLabelFile(old, dir.path(), "old.cdb");
         x.state.strPath = dir.path() + QLatin1Char('/');
         // ok() cannot be used here: this dialog's button is named cmdOk, and object names are
         // matched case-sensitively.
         x.modal.steps.enqueue([](QDialog& d) {
             d.findChild<QLineEdit*>("txtFName")->setText(QStringLiteral("old.cdb"));
             d.findChild<QPushButton*>("cmdOk")->click();
         });
     }},
    {"csv", Command::LoadCSV, "CSV読込",
     [](Window& x, const test::TemporaryCurrentDir& dir) {
         // Starts from a copy of the open label and alters title and index, so that the import has
         // something to change.
         LabelDocument other = x.doc;
         other.strTitle = QStringLiteral("表計算の題");
         other.strIndex = QStringLiteral("一\r\n二");
         CsvExchange::exportFile(other, dir.filePath("list.csv"));
         x.choosers.responses.enqueue(Choosers::chooseFile(dir.filePath("list.csv")));
     }},
};

} // namespace

class tst_LabelHistory : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_dir.emplace(); }
    void cleanup() { m_dir.reset(); }

    void eachCommandUndoesAndRedoes_data();
    void eachCommandUndoesAndRedoes();
    void unchangedLabelLeavesNoStep_data();
    void unchangedLabelLeavesNoStep();
    void fiveCommandsWalkBackAndForth();
    void drawFallbackJoinsTheStepBefore();
    void undoGivesBackTheFileName_data();
    void undoGivesBackTheFileName();
    void databaseAddAndLoadAreSteps();
    void menuItemsStandAboveTheEditItems();

private:
    // Optional so that init() can make a new working directory for each test row and cleanup() can
    // drop it. The Window of a test is a local, so it is gone before the directory is.
    std::optional<test::TemporaryCurrentDir> m_dir;
};

void tst_LabelHistory::eachCommandUndoesAndRedoes_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kCases)); ++i)
        QTest::newRow(kCases[i].name) << i;
}

// Runs one row of kCases through command, undo and redo. The label has to equal the copies taken
// on either side of the command, and the step text has to move from undo to redo.
void tst_LabelHistory::eachCommandUndoesAndRedoes()
{
    QFETCH(int, row);
    const Case& c = kCases[row];
    Window x;
    c.script(x, *m_dir);
    // Copied after the script, since "new" fills in the label there. A copy taken earlier would
    // not be the state that undo returns to.
    const LabelDocument before = x.doc;
    runCommand(x.window, c.command);
    const LabelDocument after = x.doc;
    // Without this check a command that did nothing would pass the label comparisons below, as
    // before and after would be equal.
    QVERIFY2(after != before, "the command changed nothing");
    QCOMPARE(x.stack().count(), 1);
    QCOMPARE(x.stack().undoText(), QString::fromUtf8(c.step));

    x.window.history().undo();
    QVERIFY(x.doc == before);
    QCOMPARE(x.stack().redoText(), QString::fromUtf8(c.step));
    x.window.history().redo();
    QVERIFY(x.doc == after);
    // Walking the history is no step of its own.
    QCOMPARE(x.stack().count(), 1);
}

void tst_LabelHistory::unchangedLabelLeavesNoStep_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("title cancelled") << Command::Title << false;
    QTest::newRow("title unchanged") << Command::Title << true;
    QTest::newRow("layout unchanged") << Command::Layout << true;
    QTest::newRow("spine cancelled") << Command::Back << false;
    QTest::newRow("front side") << Command::Front << false;
    QTest::newRow("new on a new label") << Command::New << false;
}

// Whether a step is recorded depends on the label differing, not on how the dialog was closed:
// "title unchanged" confirms with cmdOK and still must leave the stack empty.
void tst_LabelHistory::unchangedLabelLeavesNoStep()
{
    QFETCH(Command, command);
    QFETCH(bool, confirm);
    Window x;
    const LabelDocument before = x.doc;
    x.modal.steps.enqueue(
        [confirm](QDialog& d) { d.findChild<QPushButton*>(confirm ? "cmdOK" : "cmdNG")->click(); });
    runCommand(x.window, command);
    QVERIFY(x.doc == before);
    QCOMPARE(x.stack().count(), 0);
    QVERIFY(!x.stack().canUndo());
}

// Walks five steps back and forth against a list of labels in which states[i] is the label before
// command i and states[i + 1] the one after it, counted from 0.
void tst_LabelHistory::fiveCommandsWalkBackAndForth()
{
    Window x;
    QList<LabelDocument> states{x.doc};
    const int order[] = {1, 4, 5, 2, 0}; // title, spine, layout, index, new
    for (int row : order) {
        kCases[row].script(x, *m_dir);
        // Matters for New, whose script edits the label itself. states[4], first the result of the
        // index command, is replaced by the label with those edits. The redo loop later expects
        // the index step to end there, so an edit made between two commands has to join the step
        // before it.
        states.last() = x.doc; // what the script laid out belongs to the state before
        runCommand(x.window, kCases[row].command);
        states << x.doc;
    }
    QCOMPARE(x.stack().count(), 5);
    // Goes from the newest step down: at i = 4 the text must be that of New, order[4] being row 0,
    // and undo must land on states[4].
    for (int i = 4; i >= 0; --i) {
        QCOMPARE(x.stack().undoText(), QString::fromUtf8(kCases[order[i]].step));
        x.window.history().undo();
        QVERIFY2(x.doc == states[i], qPrintable(QString::number(i)));
    }
    QVERIFY(!x.stack().canUndo());
    // Redo number i lands on states[i], so the fifth ends at the label New left, with nothing more
    // to redo.
    for (int i = 1; i <= 5; ++i) {
        x.window.history().redo();
        QVERIFY2(x.doc == states[i], qPrintable(QString::number(i)));
    }
    QVERIFY(!x.stack().canRedo());
}

void tst_LabelHistory::drawFallbackJoinsTheStepBefore()
{
    Window x;
    x.doc.strStdFont = QStringLiteral("No Such Face Anywhere");
    const LabelDocument before = x.doc;
    kCases[1].script(x, *m_dir);
    runCommand(x.window, Command::Title);
    // The redraw that follows the dialog's close falls back to the standard
    // font; that belongs to the title's step.
    x.window.ShowSide();
    // Makes sure that the fallback took place; otherwise the checks below would say nothing about
    // it.
    QVERIFY(x.doc.strStdFont != before.strStdFont);
    const LabelDocument after = x.doc;
    QCOMPARE(x.stack().count(), 1);
    x.window.history().undo();
    // Compares the title alone, because before still names the missing font, which drawing
    // replaces.
    QCOMPARE(x.doc.strTitle, before.strTitle);
    QCOMPARE(x.stack().count(), 1);
    // A step pushed during the undo would discard the undone one and leave the count at 1 all the
    // same. Redo reaching the full label, title and fallback font, shows that the title's step
    // survived.
    x.window.history().redo();
    QVERIFY(x.doc == after);
    // Printing draws too, but leaves no step.
    runCommand(x.window, Command::Front);
    QCOMPARE(x.stack().count(), 1);
}

void tst_LabelHistory::undoGivesBackTheFileName_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read") << "read";
    QTest::newRow("dropped") << "dropped";
    QTest::newRow("new") << "new";
}

// Replaces an open, edited label in one of three ways and checks that undo and redo move file name
// and folder along with the label, while the side shown and a later rename stay as they are.
void tst_LabelHistory::undoGivesBackTheFileName()
{
    QFETCH(QString, how);
    // A folder below the one that holds showcase.cdb, so that the path differs as well as the name
    // and both have to be restored.
    const QString summer = m_dir->path() + QStringLiteral("/夏/");
    QVERIFY(QDir().mkpath(summer));
    LabelDocument showcase = test::newLabel();
    showcase.strTitle = QStringLiteral("見本の盤");
    test::writeLabelFile(showcase, m_dir->path(), "showcase.cdb");

    // 夏.cdb in its own folder is open, and its title edited.
    Window x;
    // Just the run state says that 夏.cdb is open; no such file is written, as undo is checked on
    // the name and path alone.
    x.state.strPath = summer;
    x.state.strFileName = QStringLiteral("夏.cdb");
    kCases[1].script(x, *m_dir);
    runCommand(x.window, Command::Title);
    const LabelDocument edited = x.doc;
    x.window.showRear();

    if (how == QLatin1String("read")) {
        x.modal.steps.enqueue([&](QDialog& d) {
            d.findChild<QLineEdit*>("txtFName")->setText(QStringLiteral("showcase.cdb"));
            // The cast gives access to Dir1. It is unchecked, so this step must be taken by the
            // file selection dialog. The folder has to be changed because the run state still
            // points to 夏, where showcase.cdb is not.
            frmFilesel& dialog = static_cast<frmFilesel&>(d);
            dialog.Dir1->setPath(m_dir->path());
            d.findChild<QPushButton*>("cmdOk")->click();
        });
        runCommand(x.window, Command::Load);
    } else if (how == QLatin1String("dropped")) {
        dropFiles(x.window.session(), {m_dir->filePath("showcase.cdb")});
    } else {
        runCommand(x.window, Command::New);
    }
    // A copy, because undo changes x.state and redo is compared with these values afterwards.
    const RunState after = x.state;
    QCOMPARE(x.stack().count(), 2);
    if (how == QLatin1String("new")) {
        QCOMPARE(after.strFileName, QStringLiteral("new.cdb"));
    } else {
        QCOMPARE(x.doc.strTitle, QStringLiteral("見本の盤"));
        QCOMPARE(after.strFileName, QStringLiteral("showcase.cdb"));
        QCOMPARE(after.strPath, m_dir->path() + QLatin1Char('/'));
    }

    // Undo brings back 夏 with its file: a save proposes 夏.cdb in its folder.
    x.window.history().undo();
    QVERIFY(x.doc == edited);
    QCOMPARE(x.state.strFileName, QStringLiteral("夏.cdb"));
    QCOMPARE(x.state.strPath, summer);
    x.window.history().redo();
    QCOMPARE(x.state.strFileName, after.strFileName);
    QCOMPARE(x.state.strPath, after.strPath);
    // The side shown is the user's, not the history's (New shows the front).
    x.window.showRear();
    x.window.history().undo();
    QCOMPARE(x.state.strSide, QStringLiteral("B"));

    // A step that did not change the file leaves the name alone: the title
    // change undone after a save under another name keeps that name.
    x.window.history().undo();
    QVERIFY(x.doc != edited);
    QCOMPARE(x.state.strFileName, QStringLiteral("夏.cdb"));
    x.window.history().redo();
    x.state.strFileName = QStringLiteral("秋.cdb");
    x.window.history().undo();
    QCOMPARE(x.state.strFileName, QStringLiteral("秋.cdb"));
}

// Follows the label, not the database: filling a blank field and loading a record are steps, while
// the records added stay when the steps are undone.
void tst_LabelHistory::databaseAddAndLoadAreSteps()
{
    LabelDatabase::createEmpty(LabelDatabase::fileName());
    {
        // The inner block ends this object before the window works with the same database. The
        // record added here is the first of the three counted at the end.
        LabelDatabase db(LabelDatabase::fileName());
        db.addNew({QStringLiteral("棚の盤"), QStringLiteral("1. 棚"), QStringLiteral("棚")});
    }
    Window x;
    // An empty index gives the first add a blank to fill; without it that add would leave no step.
    x.doc.strIndex.clear();
    const LabelDocument start = x.doc;
    runCommand(x.window, Command::Database);
    QWidget* dialog = x.window.databaseDialog();
    QVERIFY(dialog);
    QCOMPARE(x.stack().count(), 0);

    // Adding writes the placeholder of the empty index into the label too:
    // that is the step, named for what undo takes back; the record stays.
    dialog->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(x.doc.strIndex, QStringLiteral("No Index"));
    QCOMPARE(x.stack().count(), 1);
    QCOMPARE(x.stack().undoText(), QStringLiteral("空欄を既定の文字で埋める"));
    const LabelDocument added = x.doc;
    // A label with every text filled in adds without a step.
    dialog->findChild<QPushButton*>("Command2")->click();
    QCOMPARE(x.stack().count(), 1);

    // The database now holds this record and the two added from the open label. Entering 棚 has to
    // lead to the record laid out at the start, which the title check confirms.
    dialog->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("棚"));
    dialog->findChild<QPushButton*>("Command5")->click();
    dialog->findChild<QPushButton*>("Command3")->click();
    QCOMPARE(x.doc.strTitle, QStringLiteral("棚の盤"));
    QCOMPARE(x.stack().count(), 2);
    QCOMPARE(x.stack().undoText(), QStringLiteral("データベースから読込"));

    x.window.history().undo();
    QVERIFY(x.doc == added);
    x.window.history().undo();
    QVERIFY(x.doc == start);
    dialog->close();
    // Undo took nothing out of the database: both adds are there.
    LabelDatabase db(LabelDatabase::fileName());
    // One record from the setup and one from each of the two clicks on Command2.
    QCOMPARE(db.count(), 3);
}

void tst_LabelHistory::menuItemsStandAboveTheEditItems()
{
    Window x;
    auto* edit = x.window.menuBar()->findChild<QMenu*>("mnuEdit");
    QVERIFY(edit);
    QStringList names;
    for (QAction* a : edit->actions())
        names << a->objectName();
    // Compares the whole menu in order, separator included, so an item added to or moved within
    // the Edit menu has to be entered here too. It also guarantees that the positions 0 to 2 used
    // next exist.
    QCOMPARE(names,
             (QStringList{"mnuUndo", "mnuRedo", "mnuUndoLine", "mnuHyoujun", "mnuTitle", "mnuBack",
                          "mnuName_A", "mnuLayout", "mnuPicture", "mnuMusicBar", "mnuMusic",
                          "mnuMusicDisc"}));
    QAction* undo = edit->actions()[0];
    QAction* redo = edit->actions()[1];
    QVERIFY(edit->actions()[2]->isSeparator());
    QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // The order of the two keys counts, since the lists are compared element by element.
    QCOMPARE(redo->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QVERIFY(!undo->isEnabled());
    // With nothing to undo the caption stands alone; once there is a step, its text follows in
    // parentheses, as checked below.
    QCOMPARE(undo->text(), QStringLiteral("&U/元に戻す"));

    kCases[1].script(x, *m_dir);
    runCommand(x.window, Command::Title);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&U/元に戻す (タイトルの変更)"));
    // Triggers the menu item instead of calling the history, which shows that the item is
    // connected to it. The single step moves over to redo, so the two items swap their enabled
    // state.
    undo->trigger();
    QCOMPARE(x.doc.strTitle, test::newLabel().strTitle);
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("&Y/やり直し (タイトルの変更)"));
    redo->trigger();
    QCOMPARE(x.doc.strTitle, QStringLiteral("海の歌"));

    // No other item of the program has a shortcut key.
    for (QAction* a : x.window.findChildren<QAction*>()) {
        if (a != undo && a != redo)
            QVERIFY2(a->shortcuts().isEmpty(), qPrintable(a->objectName()));
    }
}

QTEST_MAIN(tst_LabelHistory)
#include "tst_LabelHistory.moc"
