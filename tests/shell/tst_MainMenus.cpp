/*
 * Compares the main window's menus, toolbar and F1 key with tables of object names, captions, keys
 * and tooltips, and runs their commands with nobody at the screen. The tests build a fresh Fixture
 * each, trigger an action, click a button or pass a key to Toolbar1_ButtonClick, and then read the
 * outcome from the run state, the list of dialogs run and the close requests counted by CloseSpy.
 * A menu item and its toolbar button are one QAction, so the tests find actions by object name in
 * the menus and by position on the toolbar.
 */
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/Metrics.h"
#include "platform/ModalRunner.h"
#include "shell/FileListBox.h"
#include "shell/MainMenus.h"
#include "shell/frmFilesel.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"
#include "support/ScopedCurrentDir.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace tavori;

namespace {

// A main window over scripted seams, with a label directory of its own.
struct Fixture : test::TestWindow
{
    // A member of the derived struct is destroyed before its base, so the directory is gone by the
    // time the window is torn down.
    QTemporaryDir dir;

    // The base class has already started the window when this body runs, so the path set here
    // replaces whatever the start put there.
    Fixture() : test::TestWindow(test::Start::Up)
    {
        // The height of the window's client area, so that every button shows.
        window.resize(Metrics::mmToPixels(141.6 + 14.6), Metrics::mmToPixels(161.4) + 30);
        // The path carries its trailing slash; newAfterReadingALabel relies on that when it
        // compares directories.
        state.strPath = dir.path() + QLatin1Char('/');
    }
};

// Records the close requests that reach a window, whatever its closeEvent does.
class CloseSpy : public QObject
{
public:
    // Counts requests, not closed windows: the filter refuses each one.
    int closes = 0;
    // Returning true stops the event here, so the window's closeEvent never runs. Ignoring it as
    // well makes QWidget::close() leave the window open, since an accepted event would count as
    // consent. Commands triggered afterwards therefore still have a window to work on.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            ++closes;
            e->ignore();
            return true;
        }
        return false;
    }
};

// Returns the toolbar's actions that carry a key as their data, in toolbar order. The gap has none
// and is left out, so Help is at index 13 and Quit directly after it at 14.
QList<QAction*> toolbarButtons(QToolBar* tb)
{
    QList<QAction*> out;
    for (QAction* a : tb->actions()) {
        if (a->data().isValid())
            out.append(a);
    }
    return out;
}

} // namespace

// The window is rebuilt for each test and each data row, so a side, mode or file name changed by
// one does not reach the next.
class tst_MainMenus : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the fonts are in place when toolbar() measures its
    // captions.
    void initTestCase() { test::initFonts(); }

    // The lists items and captions run in parallel and must be equally long, because menuBar()
    // reads captions[i] for items[i]. An empty caption stands for a separator, which has an object
    // name too: mnuD is the seventh of the eight File entries.
    void menuBar_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("file") << "mnuFile"
                              << "&F/ﾌｧｲﾙ"
                              << QStringList{"mnuNew",     "mnuSave", "mnuLode", "mnuSaveCSV",
                                             "mnuLoadCSV", "mnuDB",   "mnuD",    "mnuQuit"}
                              << QStringList{"&N/新規",    "&S/保存",    "&L/読込",
                                             "&C/CSV保存", "&V/CSV読込", "&D/データベース操作",
                                             "",           "&Q/終了"};
        QTest::newRow("edit") << "mnuEdit"
                              << "&E/編集"
                              << QStringList{"mnuHyoujun", "mnuTitle",   "mnuBack",     "mnuName_A",
                                             "mnuLayout",  "mnuPicture", "mnuMusicBar", "mnuMusic",
                                             "mnuMusicDisc"}
                              << QStringList{"&M/標準文字と枠線",
                                             "&I/ﾀｲﾄﾙ名",
                                             "&B/背表紙とCDシール数",
                                             "&N/ｲﾝﾃﾞｯｸｽ",
                                             "&R/ﾚｲｱｳﾄ",
                                             "&Z/挿絵",
                                             "",
                                             "&K/音楽ファイルから曲目を読み込む",
                                             "&C/CDから曲目を読み込む"};
        QTest::newRow("side") << "mnuDisp"
                              << "&T/表示面" << QStringList{"mnuFront", "mnuRear"}
                              << QStringList{"&A/表面", "&B/裏面"};
        QTest::newRow("print") << "mnuPrint"
                               << "&P/印刷"
                               << QStringList{"mnuPrint2",       "mnuPrint3",       "mnuPrintset",
                                              "mnuPrintShopBar", "mnuPrintPreview", "mnuPrintSheet",
                                              "mnuCalibrate"}
                               << QStringList{"&2/挿絵無し印刷",   "&3/挿絵付印刷",
                                              "&4/プリンタの設定", "",
                                              "&5/印刷プレビュー", "&6/両面を1枚に印刷",
                                              "&7/印刷位置の調整"};
        QTest::newRow("help") << "mnuHelp"
                              << "&H/ﾍﾙﾌﾟ" << QStringList{"mnuAbout", "tavohelp"}
                              << QStringList{"&A/TAVOについて", "&H/TAVOヘルプ"};
    }
    void menuBar()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        QFETCH(QStringList, captions);
        Fixture f;
        auto* m = f.window.findChild<QMenu*>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), caption);
        // Finding the menu by name only proves that it is a descendant of the window; this shows
        // that it hangs on the menu bar.
        QVERIFY(f.window.menuBar()->actions().contains(m->menuAction()));
        // The specified items stand together in their order; what the program
        // adds stands before or after them, behind a separator.
        const QList<QAction*> all = m->actions();
        // Looks for the first specified item, skipping whatever stands before it.
        qsizetype first = 0;
        while (first < all.size() && all[first]->objectName() != items[0])
            ++first;
        // Also covers an item that was not found: first then equals all.size(), and adding the
        // items goes past the end. With 10 actions and 8 items, 10 + 8 is more than 10 and the
        // test stops before anything is indexed.
        QVERIFY(first + items.size() <= all.size());
        if (first > 0)
            QVERIFY(all[first - 1]->isSeparator());
        // The same rule at the far end: if an action follows the block, it has to be a separator.
        if (first + items.size() < all.size())
            QVERIFY(all[first + items.size()]->isSeparator());
        const QList<QAction*> actions = all.mid(first, items.size());
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i]);
            // Separators are checked by kind and by name; the text is compared only where a
            // caption is given.
            QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
            if (!captions[i].isEmpty())
                QCOMPARE(actions[i]->text(), captions[i]);
            // The letter after & in a caption serves an open menu; a shortcut that works without
            // the menu is not allowed on any specified item.
            QVERIFY2(actions[i]->shortcuts().isEmpty(), qPrintable(items[i]));
        }
    }

    // Compares the complete list, so an additional menu fails just as a missing or moved one does.
    void menuBarOrder()
    {
        Fixture f;
        QStringList names;
        for (QAction* a : f.window.menuBar()->actions())
            names.append(a->menu()->objectName());
        QCOMPARE(names, (QStringList{"mnuFile", "mnuEdit", "mnuDisp", "mnuPrint", "mnuHelp"}));
    }

    // The commands that are already whole, run from their menu items.
    void menuCommands()
    {
        Fixture f;
        // Goes to side B first, because a fresh window is already on side A and a switch to A
        // would show nothing.
        f.window.findChild<QAction*>("mnuRear")->trigger();
        QCOMPARE(f.state.strSide, QString("B"));
        QVERIFY(f.window.windowTitle().endsWith("(裏面)"));
        f.window.findChild<QAction*>("mnuFront")->trigger();
        QCOMPARE(f.state.strSide, QString("A"));
        QVERIFY(f.window.windowTitle().endsWith("(表面)"));

        // Save and load run the same dialog, frmFilesel, and differ in the mode they leave in
        // strFileMode. It is read after each trigger, since the second overwrites the first.
        f.window.findChild<QAction*>("mnuSave")->trigger();
        QCOMPARE(f.state.strFileMode, QString("保存"));
        f.window.findChild<QAction*>("mnuLode")->trigger();
        QCOMPARE(f.state.strFileMode, QString("読込"));
        f.window.findChild<QAction*>("mnuAbout")->trigger();
        // The scripted runner records the dialogs in the order they were asked for, so this checks
        // all three triggers at once.
        QCOMPARE(f.modal.ran, (QStringList{"frmFilesel", "frmFilesel", "frmAbout"}));

        // Installed only now, so the count covers the quit command alone.
        CloseSpy spy;
        f.window.installEventFilter(&spy);
        f.window.findChild<QAction*>("mnuQuit")->trigger();
        QCOMPARE(spy.closes, 1);
    }

    // Every item runs without a person and without crashing, whether its
    // command is built yet or not.
    void everyItemRuns()
    {
        Fixture f;
        // Files that a command writes to the current directory land in the fixture's own. Being
        // declared after f, this object is destroyed while that directory still exists.
        const test::ScopedCurrentDir in(f.dir.path());
        CloseSpy spy;
        f.window.installEventFilter(&spy);
        // The search goes through all levels, so submenus are covered as well.
        for (QMenu* m : f.window.menuBar()->findChildren<QMenu*>()) {
            for (QAction* a : m->actions()) {
                if (!a->isSeparator())
                    a->trigger();
            }
        }
        // Exactly one item may ask the window to close. As the spy refuses the request, the items
        // after it run on an open window.
        QCOMPARE(spy.closes, 1);
    }

    // New after a label was read from a.cdb in a directory: every field takes
    // its default, but the directory stays, so a save proposes new.cdb there.
    void newAfterReadingALabel()
    {
        Fixture f;
        // These values differ from what New must leave behind, so a field it forgot would show up
        // in the comparisons below.
        f.doc.strTitle = "Read title";
        f.doc.strIndex = "1\r\n2";
        f.doc.intLayout = 3;
        // The top bit is set, so the cast yields a negative number, -2147483643, which New has to
        // replace with 0x00FFFFFF.
        f.doc.lngTitleBackColor = qint32(0x80000005);
        f.state.strFileName = "a.cdb";
        f.state.strFileMode = "読込";
        f.state.strSide = "B";
        // Copied before the trigger, to have the old directory to compare with afterwards.
        const QString path = f.state.strPath;

        f.window.findChild<QAction*>("mnuNew")->trigger();

        // Compares the whole document, so fields that were not changed above are covered too.
        QCOMPARE(f.doc, test::newLabel());
        // Checked against a literal as well, so that this default does not rest on newLabel()
        // alone.
        QCOMPARE(f.doc.lngTitleBackColor, qint32(0x00FFFFFF));
        QCOMPARE(f.state.strFileName, QString("new.cdb"));
        QCOMPARE(f.state.strSide, QString("A"));
        QVERIFY(f.state.strFileMode.isEmpty());
        QCOMPARE(f.state.strPath, path);
        QVERIFY(f.window.windowTitle().endsWith("(表面)"));

        // The save proposes new.cdb in that directory.
        QString proposed, shown;
        // The step must be queued before the trigger, because the dialog runs inside that call. It
        // writes to the two locals by reference, and they live until the end of the slot.
        f.modal.steps.enqueue([&](QDialog& d) {
            proposed = d.findChild<QLineEdit*>("txtFName")->text();
            shown = static_cast<frmFilesel&>(d).File1->path();
        });
        f.window.findChild<QAction*>("mnuSave")->trigger();
        QCOMPARE(proposed, QString("new.cdb"));
        // The list box gives its directory without the trailing slash that strPath has, so one is
        // added before comparing.
        QCOMPARE(shown + "/", path);
    }

    // The counter i numbers the rows by toolbar position, so a row moved or inserted here shifts
    // the expected place of those after it. Caption and key are separate columns because they can
    // differ, as "Print Pic" and "PrintP" do.
    void toolbar_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tooltip");
        int i = 0;
        QTest::newRow("A") << i++ << "A Side"
                           << "A"
                           << "表面";
        QTest::newRow("B") << i++ << "B Side"
                           << "B"
                           << "裏面";
        QTest::newRow("Load") << i++ << "Load"
                              << "Load"
                              << "読み込み";
        QTest::newRow("Save") << i++ << "Save"
                              << "Save"
                              << "保存";
        QTest::newRow("Font") << i++ << "Font"
                              << "Font"
                              << "標準文字";
        QTest::newRow("Title") << i++ << "Title"
                               << "Title"
                               << "題目文字";
        QTest::newRow("Rear") << i++ << "Rear"
                              << "Rear"
                              << "背面文字";
        QTest::newRow("Index") << i++ << "Index"
                               << "Index"
                               << "インデックス文字";
        QTest::newRow("Layout") << i++ << "Layout"
                                << "Layout"
                                << "ﾚｲｱｳﾄ形状";
        QTest::newRow("Print") << i++ << "Print"
                               << "Print"
                               << "挿絵無し印刷";
        QTest::newRow("PrintP") << i++ << "Print Pic"
                                << "PrintP"
                                << "挿絵付き印刷";
        QTest::newRow("PrintS") << i++ << "Print Set"
                                << "PrintS"
                                << "プリンタ設定";
        QTest::newRow("Database") << i++ << "Database"
                                  << "Database"
                                  << "データベース";
        QTest::newRow("Help") << i++ << "Help"
                              << "Help"
                              << "ヘルプ";
        QTest::newRow("Quit") << i++ << "Quit"
                              << "Quit"
                              << "終了";
    }
    void toolbar()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(QString, tooltip);
        Fixture f;
        auto* tb = f.window.findChild<QToolBar*>("Toolbar1");
        QVERIFY(tb);
        const QList<QAction*> buttons = toolbarButtons(tb);
        // Fifteen keys, the gap not counted. The check comes before buttons[index], which needs an
        // index from 0 to 14.
        QCOMPARE(buttons.size(), 15);
        QAction* a = buttons[index];
        // The button shares the action of its menu item and shows its own
        // caption, the action's icon text.
        QCOMPARE(a->iconText(), caption);
        QCOMPARE(a->data().toString(), key);
        QCOMPARE(a->toolTip(), tooltip);
        QVERIFY(a->shortcuts().isEmpty());
        const QPixmap pm = a->icon().pixmap(16, 16);
        QCOMPARE(pm.size(), QSize(16, 16));
        // Every picture differs from every other.
        for (int j = 0; j < buttons.size(); ++j) {
            // Compared as images, since pixmaps have no comparison by content. Two buttons that
            // fell back on the same picture would fail here.
            if (j != index)
                QVERIFY(buttons[j]->icon().pixmap(16, 16).toImage() != pm.toImage());
        }
        // The caption fits the toolbar's width under its picture.
        f.window.show();
        // Fetched after show(), because the geometry read below is only settled once the window is
        // laid out.
        auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(a));
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), tooltip);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // QRect's right() is the last column inside the rectangle, so "less than the width" means
        // the button ends within the toolbar.
        QVERIFY(button->geometry().right() < tb->width());
        // Leaves 2 pixels of the button's width free; a caption wider than that would be cut off.
        QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= button->width() - 2,
                 qPrintable(caption));
    }

    // Checks the toolbar's fixed place at the right edge, its width and the vertical order of its
    // last entries, with the window shown so that the layout has run.
    void toolbarPlace()
    {
        Fixture f;
        f.window.show();
        auto* tb = f.window.findChild<QToolBar*>("Toolbar1");
        QCOMPARE(f.window.toolBarArea(tb), Qt::RightToolBarArea);
        QCOMPARE(tb->orientation(), Qt::Vertical);
        QVERIFY(!tb->isMovable());
        QVERIFY(!tb->isFloatable());
        // These are the same 14.6 mm that the Fixture adds to the window's width for the toolbar.
        QCOMPARE(tb->width(), Metrics::mmToPixels(14.6));
        QCOMPARE(tb->iconSize(), QSize(16, 16));
        // One below the other, with the gap between Help and Quit.
        QWidget* help = tb->widgetForAction(toolbarButtons(tb)[13]);
        // Index 14 directly follows Help, because toolbarButtons leaves out the gap that stands
        // between them.
        QWidget* quit = tb->widgetForAction(toolbarButtons(tb)[14]);
        QWidget* gap = tb->findChild<QWidget*>("Toolbar1_Gap");
        QVERIFY(gap);
        // The comparisons are strict, so the gap may not share a pixel row with either button.
        QVERIFY(help->geometry().bottom() < gap->geometry().top());
        QVERIFY(gap->geometry().bottom() < quit->geometry().top());
        // The gap is no button, so there is nothing in it to press.
        QVERIFY(!qobject_cast<QAbstractButton*>(gap));
    }

    // A key runs the first command whose key equals it; the comparison is exact,
    // and a key that names no button (the gap has none) runs nothing.
    void toolbarDispatch_data()
    {
        // The columns hold the state expected after the call. A fresh window is on side A with no
        // dialog run, no file mode and no close request, so a row with "A", an empty list, an
        // empty mode and 0 says that nothing ran.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("closes");
        QTest::newRow("A") << "A"
                           << "A" << QStringList{} << "" << 0;
        QTest::newRow("B") << "B"
                           << "B" << QStringList{} << "" << 0;
        QTest::newRow("Load") << "Load"
                              << "A" << QStringList{"frmFilesel"} << "読込" << 0;
        QTest::newRow("Save") << "Save"
                              << "A" << QStringList{"frmFilesel"} << "保存" << 0;
        QTest::newRow("Quit") << "Quit"
                              << "A" << QStringList{} << "" << 1;
        QTest::newRow("gap: no key") << ""
                                     << "A" << QStringList{} << "" << 0;
        QTest::newRow("lower case") << "b"
                                    << "A" << QStringList{} << "" << 0;
        QTest::newRow("trailing blank") << "B "
                                        << "A" << QStringList{} << "" << 0;
        // Captions are not accepted in place of keys: the button labelled "B Side" answers to "B"
        // only.
        QTest::newRow("caption, not key") << "B Side"
                                          << "A" << QStringList{} << "" << 0;
        QTest::newRow("another case") << "LOAD"
                                      << "A" << QStringList{} << "" << 0;
        QTest::newRow("unknown") << "Open"
                                 << "A" << QStringList{} << "" << 0;
    }
    void toolbarDispatch()
    {
        QFETCH(QString, key);
        QFETCH(QString, side);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, mode);
        QFETCH(int, closes);
        Fixture f;
        CloseSpy spy;
        f.window.installEventFilter(&spy);
        // Called directly instead of by a click, so that keys no button carries can be tried as
        // well.
        Toolbar1_ButtonClick(f.window, key);
        QCOMPARE(f.state.strSide, side);
        QCOMPARE(f.modal.ran, dialogs);
        QCOMPARE(f.state.strFileMode, mode);
        QCOMPARE(spy.closes, closes);
        // A key that matches nothing must be passed over silently, without a message.
        QVERIFY(f.messages.shown.isEmpty());
    }

    // Each command has one action: its toolbar button is its menu item's, and
    // every command of the table stands in one menu, once.
    void oneActionPerCommand()
    {
        Fixture f;
        const QList<QMenu*> menus = f.window.menuBar()->findChildren<QMenu*>();
        // Counts how often an action appears over all menus. A result of 0 means it is missing,
        // and 2 that it stands in two menus or twice in one.
        const auto places = [&](QAction* a) {
            int n = 0;
            for (QMenu* m : menus)
                n += int(m->actions().count(a));
            return n;
        };
        for (QAction* a : toolbarButtons(f.window.findChild<QToolBar*>("Toolbar1")))
            QVERIFY2(places(a) == 1, qPrintable(a->objectName()));
        for (const CommandRow& row : commandTable()) {
            // Looked up by command and then compared by name, which ties the table's two columns
            // to the same action. A missing action stops the test with its name before it is used.
            QAction* a = commandAction(f.window, row.command);
            QVERIFY2(a, row.objectName);
            QCOMPARE(a->objectName(), QString::fromUtf8(row.objectName));
            QVERIFY2(places(a) == 1, row.objectName);
        }
    }

    // A click on a button goes through its key.
    void toolbarClick()
    {
        Fixture f;
        // The window must be shown first: mouseClick aims at the middle of the widget, which needs
        // its final geometry.
        f.window.show();
        auto* tb = f.window.findChild<QToolBar*>("Toolbar1");
        QWidget* b = tb->widgetForAction(toolbarButtons(tb)[1]);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f.state.strSide, QString("B"));
        // The gap is clicked while side B is showing, so a command that switched back to side A
        // would be noticed.
        QTest::mouseClick(tb->findChild<QWidget*>("Toolbar1_Gap"), Qt::LeftButton);
        QCOMPARE(f.state.strSide, QString("B"));
        QVERIFY(f.modal.ran.isEmpty());
    }

    // F1 belongs to the window: it runs the help command from anywhere in it,
    // while the help item itself carries no shortcut.
    void f1()
    {
        Fixture f;
        auto* key = f.window.findChild<QShortcut*>("helpKey");
        QVERIFY(key);
        QCOMPARE(key->key(), QKeySequence(Qt::Key_F1));
        // Either context lets the key work wherever the focus is in the window; a context limited
        // to one widget would not.
        QVERIFY(key->context() == Qt::WindowShortcut || key->context() == Qt::ApplicationShortcut);
        QVERIFY(f.window.findChild<QAction*>("tavohelp")->shortcuts().isEmpty());
        QSignalSpy spy(key, &QShortcut::activated);
        f.window.show();
        f.window.activateWindow();
        // Qt delivers shortcuts only to the active window, so the key press has to wait until
        // activation is complete.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Sent to the toolbar and not to the window itself, to show that the key works from a
        // child widget.
        QTest::keyClick(f.window.findChild<QToolBar*>("Toolbar1"), Qt::Key_F1);
        // Exactly one activation: an ambiguous shortcut would emit a different signal and leave
        // the count at 0.
        QCOMPARE(spy.count(), 1);
    }
};

// Creates the application that the widgets need and runs the slots. The include below brings in
// the meta-object code for the class defined here.
QTEST_MAIN(tst_MainMenus)
#include "tst_MainMenus.moc"
