#include "shell/MainMenus.h"

#include "platform/Metrics.h"
#include "shell/Commands.h"
#include "shell/HelpWindow.h"
#include "shell/LabelHistory.h"
#include "shell/ToolbarIcons.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace tavori {

namespace {

struct MenuItem
{
    const char* caption; // nullptr: a separator line
    const char* name;
    Command command;
};

struct Menu
{
    const char* caption;
    const char* name;
    std::initializer_list<MenuItem> items;
};

// No item carries a shortcut key: the captions' access keys choose them
// (undo and redo, added above the edit menu's items, have theirs).
const Menu menus[] = {
    {"&F/ﾌｧｲﾙ",
     "mnuFile",
     {{"&N/新規", "mnuNew", Command::New},
      {"&S/保存", "mnuSave", Command::Save},
      {"&L/読込", "mnuLode", Command::Load},
      {"&C/CSV保存", "mnuSaveCSV", Command::SaveCSV},
      {"&V/CSV読込", "mnuLoadCSV", Command::LoadCSV},
      {"&D/データベース操作", "mnuDB", Command::Database},
      {nullptr, "mnuD", Command::New},
      {"&Q/終了", "mnuQuit", Command::Quit}}},
    {"&E/編集",
     "mnuEdit",
     {{"&M/標準文字と枠線", "mnuHyoujun", Command::Hyoujun},
      {"&I/ﾀｲﾄﾙ名", "mnuTitle", Command::Title},
      {"&B/背表紙とCDシール数", "mnuBack", Command::Back},
      {"&N/ｲﾝﾃﾞｯｸｽ", "mnuName_A", Command::Index},
      {"&R/ﾚｲｱｳﾄ", "mnuLayout", Command::Layout},
      {"&Z/挿絵", "mnuPicture", Command::Picture},
      {nullptr, "mnuMusicBar", Command::New},
      {"&K/音楽ファイルから曲目を読み込む", "mnuMusic", Command::Music}}},
    {"&T/表示面",
     "mnuDisp",
     {{"&A/表面", "mnuFront", Command::Front}, {"&B/裏面", "mnuRear", Command::Rear}}},
    {"&P/印刷",
     "mnuPrint",
     {{"&2/挿絵無し印刷", "mnuPrint2", Command::Print2},
      {"&3/挿絵付印刷", "mnuPrint3", Command::Print3},
      {"&4/プリンタの設定", "mnuPrintset", Command::PrintSet},
      {nullptr, "mnuPrintShopBar", Command::PrintSet},
      {"&5/印刷プレビュー", "mnuPrintPreview", Command::PrintPreview},
      {"&6/両面を1枚に印刷", "mnuPrintSheet", Command::PrintSheet},
      {"&7/印刷位置の調整", "mnuCalibrate", Command::Calibrate}}},
    {"&H/ﾍﾙﾌﾟ",
     "mnuHelp",
     {{"&A/TAVOについて", "mnuAbout", Command::About},
      {"&H/TAVOヘルプ", "tavohelp", Command::Help}}},
};

struct ToolbarButton
{
    const char* caption; // nullptr: the gap between Help and Quit
    const char* key;
    const char* tooltip;
    int picture;
    Command command;
};

// The order is the order of dispatch: the first button whose key equals the
// clicked one runs.
const ToolbarButton buttons[] = {
    {"A Side", "A", "表面", 1, Command::Front},
    {"B Side", "B", "裏面", 2, Command::Rear},
    {"Load", "Load", "読み込み", 3, Command::Load},
    {"Save", "Save", "保存", 4, Command::Save},
    {"Font", "Font", "標準文字", 5, Command::Hyoujun},
    {"Title", "Title", "題目文字", 6, Command::Title},
    {"Rear", "Rear", "背面文字", 7, Command::Back},
    {"Index", "Index", "インデックス文字", 8, Command::Index},
    {"Layout", "Layout", "ﾚｲｱｳﾄ形状", 9, Command::Layout},
    {"Print", "Print", "挿絵無し印刷", 10, Command::Print2},
    {"Print Pic", "PrintP", "挿絵付き印刷", 11, Command::Print3},
    {"Print Set", "PrintS", "プリンタ設定", 12, Command::PrintSet},
    {"Database", "Database", "データベース", 13, Command::Database},
    {"Help", "Help", "ヘルプ", 14, Command::Help},
    {nullptr, "", "", 0, Command::Help},
    {"Quit", "Quit", "終了", 15, Command::Quit},
};

// Undo and redo stand above the edit menu's own items, each naming the step
// it would take; theirs are the only shortcut keys of the program.
void addHistoryItems(frmMain& w, QMenu* edit)
{
    LabelHistory& history = w.history();
    QUndoStack& stack = history.stack();
    QAction* first = edit->actions().value(0);
    const auto item = [&](const char* name, const QString& caption, QList<QKeySequence> keys,
                          void (LabelHistory::*walk)()) {
        auto* action = new QAction(caption, edit);
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        edit->insertAction(first, action);
        QObject::connect(action, &QAction::triggered, &history,
                         [&history, walk] { (history.*walk)(); });
        return action;
    };
    QAction* undo =
        item("mnuUndo", QStringLiteral("&U/元に戻す"), {QKeySequence::Undo}, &LabelHistory::undo);
    QAction* redo =
        item("mnuRedo", QStringLiteral("&Y/やり直し"),
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             &LabelHistory::redo);
    QAction* line = new QAction(edit);
    line->setSeparator(true);
    line->setObjectName(QStringLiteral("mnuUndoLine"));
    edit->insertAction(first, line);

    const auto caption = [](const QString& base, const QString& step) {
        return step.isEmpty() ? base : base + QStringLiteral(" (") + step + QLatin1Char(')');
    };
    QObject::connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::undoTextChanged, undo, [undo, caption](const QString& t) {
        undo->setText(caption(QStringLiteral("&U/元に戻す"), t));
    });
    QObject::connect(&stack, &QUndoStack::redoTextChanged, redo, [redo, caption](const QString& t) {
        redo->setText(caption(QStringLiteral("&Y/やり直し"), t));
    });
}

void buildMenuBar(frmMain& w)
{
    QMenuBar* bar = w.menuBar();
    for (const Menu& m : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromUtf8(m.name));
        menu->menuAction()->setObjectName(QString::fromUtf8(m.name));
        for (const MenuItem& item : m.items) {
            QAction* action = nullptr;
            if (!item.caption) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(QString::fromUtf8(item.caption));
                const Command command = item.command;
                QObject::connect(action, &QAction::triggered, &w,
                                 [&w, command] { runCommand(w, command); });
            }
            action->setObjectName(QString::fromUtf8(item.name));
        }
        if (menu->objectName() == QLatin1String("mnuEdit"))
            addHistoryItems(w, menu);
    }
}

void buildToolbar(frmMain& w)
{
    auto* tb = new QToolBar(&w);
    tb->setObjectName(QStringLiteral("Toolbar1"));
    tb->setWindowTitle(QStringLiteral("Toolbar1"));
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setAllowedAreas(Qt::RightToolBarArea);
    tb->setOrientation(Qt::Vertical);
    tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tb->setIconSize(QSize(16, 16));
    tb->toggleViewAction()->setVisible(false);
    const int width = Metrics::mmToPixels(14.6);
    tb->setFixedWidth(width);
    // The captions are narrow Latin words; a small face fits "Print Pic" and
    // "Database" into the toolbar's width.
    QFont small = tb->font();
    small.setPixelSize(qMax(8, int(Metrics::pixelsPerMm() * 2.5 + 0.5)));
    tb->setFont(small);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->layout()->setSpacing(0);
    tb->layout()->setContentsMargins(1, 1, 1, 1);
    w.addToolBar(Qt::RightToolBarArea, tb);

    for (const ToolbarButton& b : buttons) {
        if (!b.caption) {
            auto* gap = new QWidget(tb);
            gap->setObjectName(QStringLiteral("Toolbar1_Gap"));
            gap->setFixedSize(width - 2, Metrics::mmToPixels(2.0));
            tb->addWidget(gap);
            continue;
        }
        QAction* action =
            tb->addAction(QIcon(ImageList1::picture(b.picture)), QString::fromUtf8(b.caption));
        const QString key = QString::fromUtf8(b.key);
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setData(key);
        action->setToolTip(QString::fromUtf8(b.tooltip));
        QObject::connect(action, &QAction::triggered, &w,
                         [&w, key] { Toolbar1_ButtonClick(w, key); });
        if (auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(action))) {
            button->setObjectName(QStringLiteral("Toolbar1_Button_") + key);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setMinimumWidth(width - 2);
            button->setAutoRaise(true);
        }
    }
}

// F1 pressed in any window of the program other than the main window (which
// has its shortcut) and the help viewer opens the help.
class HelpKey : public QObject
{
public:
    explicit HelpKey(frmMain& w) : QObject(&w), m_window(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == &m_window || qobject_cast<const HelpWindow*>(window))
            return false;
        runCommand(m_window, Command::Help);
        return true;
    }

private:
    frmMain& m_window;
};

} // namespace

void Toolbar1_ButtonClick(frmMain& w, const QString& key)
{
    for (const ToolbarButton& b : buttons) {
        if (b.caption && key == QString::fromUtf8(b.key)) {
            runCommand(w, b.command);
            return;
        }
    }
}

void buildMainMenus(frmMain& w)
{
    buildMenuBar(w);
    buildToolbar(w);
    // F1 belongs to the window, not to the help item, which keeps no shortcut.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &w);
    f1->setObjectName(QStringLiteral("helpKey"));
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &w, [&w] { runCommand(w, Command::Help); });
    // Every other window and dialog of the program takes F1 too; the main
    // window's own shortcut cannot, since a dialog over it shuts it off.
    qApp->installEventFilter(new HelpKey(w));
}

} // namespace tavori
