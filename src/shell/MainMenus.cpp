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

// Where a command stands in a menu or on the toolbar, or a separator there.
struct Place
{
    Place(Command c) : command(c) {}
    static Place line(const char* name)
    {
        Place p(Command::New);
        p.separator = name;
        return p;
    }
    Command command;
    const char* separator = nullptr; // the separator's name; nullptr: the command
};

struct Menu
{
    const char* caption;
    const char* name;
    std::initializer_list<Place> items;
};

// No item carries a shortcut key: the captions' access keys choose them
// (undo and redo, added above the edit menu's items, have theirs). What the
// program adds to a menu stands after its specified items, behind a separator.
const Menu menus[] = {
    {"&F/ﾌｧｲﾙ",
     "mnuFile",
     {Command::New, Command::Save, Command::Load, Command::SaveCSV, Command::LoadCSV,
      Command::Database, Place::line("mnuD"), Command::Quit, Place::line("mnuBackupBar"),
      Command::RestoreBackup}},
    {"&E/編集",
     "mnuEdit",
     {Command::Hyoujun, Command::Title, Command::Back, Command::Index, Command::Layout,
      Command::Picture, Place::line("mnuMusicBar"), Command::Music, Command::MusicDisc}},
    {"&T/表示面",
     "mnuDisp",
     {Command::Front, Command::Rear, Place::line("mnuCardBar"), Command::Disc, Command::Dvd}},
    {"&P/印刷",
     "mnuPrint",
     {Command::Print2, Command::Print3, Command::PrintSet, Place::line("mnuPrintShopBar"),
      Command::PrintPreview, Command::PrintSheet, Command::Calibrate}},
    {"&H/ﾍﾙﾌﾟ", "mnuHelp", {Command::About, Command::Help}},
};

// The toolbar's buttons in the order of dispatch: the first button whose key
// equals the clicked one runs. The line is the gap between Help and Quit.
const Place buttons[] = {
    Command::Front,    Command::Rear,    Command::Load,
    Command::Save,     Command::Hyoujun, Command::Title,
    Command::Back,     Command::Index,   Command::Layout,
    Command::Print2,   Command::Print3,  Command::PrintSet,
    Command::Database, Command::Help,    Place::line("Toolbar1_Gap"),
    Command::Quit,
};

// Each command's one action, shared by its menu item and its toolbar button:
// the menu shows its caption, the button its picture with the button's caption
// under it (the action's icon text) and its tooltip.
void buildActions(frmMain& w)
{
    for (const CommandRow& row : commandTable()) {
        auto* action = new QAction(QString::fromUtf8(row.caption), &w);
        action->setObjectName(QString::fromUtf8(row.objectName));
        const ToolbarButton& b = row.button;
        if (b.caption) {
            action->setIconText(QString::fromUtf8(b.caption));
            action->setToolTip(QString::fromUtf8(b.tooltip));
            action->setData(QString::fromUtf8(b.key));
            action->setIcon(ImageList1::icon(b.picture));
            action->setIconVisibleInMenu(false);
        }
        const Command command = row.command;
        QObject::connect(action, &QAction::triggered, &w,
                         [&w, command] { runCommand(w, command); });
    }
}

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
        for (const Place& item : m.items) {
            if (item.separator)
                menu->addSeparator()->setObjectName(QString::fromUtf8(item.separator));
            else
                menu->addAction(commandAction(w, item.command));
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

    for (const Place& place : buttons) {
        if (place.separator) {
            auto* gap = new QWidget(tb);
            gap->setObjectName(QString::fromUtf8(place.separator));
            gap->setFixedSize(width - 2, Metrics::mmToPixels(2.0));
            tb->addWidget(gap);
            continue;
        }
        QAction* action = commandAction(w, place.command);
        tb->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(action))) {
            button->setObjectName(QStringLiteral("Toolbar1_Button_") + action->data().toString());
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
        showHelpFor(m_window, window);
        return true;
    }

private:
    frmMain& m_window;
};

} // namespace

QAction* commandAction(frmMain& w, Command command)
{
    return w.findChild<QAction*>(QString::fromUtf8(commandRow(command).objectName),
                                 Qt::FindDirectChildrenOnly);
}

void Toolbar1_ButtonClick(frmMain& w, const QString& key)
{
    for (const Place& place : buttons) {
        if (place.separator)
            continue;
        if (key == QString::fromUtf8(commandRow(place.command).button.key)) {
            runCommand(w, place.command);
            return;
        }
    }
}

void buildMainMenus(frmMain& w)
{
    buildActions(w);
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
