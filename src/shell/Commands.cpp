/*
 * Holds the table that ties each listed command to its menu item, toolbar button, handler and
 * history step, and runs commands through it. runCommand looks up the row and gives the window's
 * history the step name together with a function that calls the handler. A handler takes either
 * the Session or the frmMain, and CommandHandler passes on whichever its function was made for. A
 * new command needs a row here before commandRow, stepName or runCommand is called with it.
 */
#include "shell/Commands.h"

#include "shell/LabelHistory.h"
#include "shell/Session.h"
#include "shell/frmMain.h"

#include <algorithm>
#include <iterator>

namespace tavori {

namespace {

// Every command once: what runs it, the menu item and the toolbar button that
// show it, and the step it leaves in the label's history. The menus and the
// toolbar (MainMenus.cpp) only say where each command stands.
const CommandRow kCommands[] = {
    {.command = Command::New,
     .caption = "&N/新規",
     .objectName = "mnuNew",
     .handler = cmdNew,
     .step = "新規作成"},
    {.command = Command::Save,
     .caption = "&S/保存",
     .objectName = "mnuSave",
     .handler = cmdSave,
     .button = {"Save", "Save", "保存", 4}},
    {.command = Command::Load,
     .caption = "&L/読込",
     .objectName = "mnuLode",
     .handler = cmdLoad,
     .step = "ラベルの読込",
     .button = {"Load", "Load", "読み込み", 3}},
    {.command = Command::SaveCSV,
     .caption = "&C/CSV保存",
     .objectName = "mnuSaveCSV",
     .handler = cmdSaveCSV},
    {.command = Command::LoadCSV,
     .caption = "&V/CSV読込",
     .objectName = "mnuLoadCSV",
     .handler = cmdLoadCSV,
     .step = "CSV読込"},
    {.command = Command::Database,
     .caption = "&D/データベース操作",
     .objectName = "mnuDB",
     .handler = cmdDatabase,
     .button = {"Database", "Database", "データベース", 13}},
    {.command = Command::Quit,
     .caption = "&Q/終了",
     .objectName = "mnuQuit",
     .handler = cmdQuit,
     .button = {"Quit", "Quit", "終了", 15}},
    {.command = Command::Hyoujun,
     .caption = "&M/標準文字と枠線",
     .objectName = "mnuHyoujun",
     .handler = cmdHyoujun,
     .step = "標準文字と枠線の変更",
     .button = {"Font", "Font", "標準文字", 5}},
    {.command = Command::Title,
     .caption = "&I/ﾀｲﾄﾙ名",
     .objectName = "mnuTitle",
     .handler = cmdTitle,
     .step = "タイトルの変更",
     .button = {"Title", "Title", "題目文字", 6}},
    {.command = Command::Back,
     .caption = "&B/背表紙とCDシール数",
     .objectName = "mnuBack",
     .handler = cmdBack,
     .step = "背表紙とCDシール数の変更",
     .button = {"Rear", "Rear", "背面文字", 7}},
    {.command = Command::Index,
     .caption = "&N/ｲﾝﾃﾞｯｸｽ",
     .objectName = "mnuName_A",
     .handler = cmdIndex,
     .step = "インデックスの変更",
     .button = {"Index", "Index", "インデックス文字", 8}},
    {.command = Command::Layout,
     .caption = "&R/ﾚｲｱｳﾄ",
     .objectName = "mnuLayout",
     .handler = cmdLayout,
     .step = "レイアウトの変更",
     .button = {"Layout", "Layout", "ﾚｲｱｳﾄ形状", 9}},
    {.command = Command::Picture,
     .caption = "&Z/挿絵",
     .objectName = "mnuPicture",
     .handler = cmdPicture,
     .step = "挿絵の変更"},
    {.command = Command::Front,
     .caption = "&A/表面",
     .objectName = "mnuFront",
     .handler = [](frmMain& w) { w.showFront(); },
     .button = {"A Side", "A", "表面", 1}},
    {.command = Command::Rear,
     .caption = "&B/裏面",
     .objectName = "mnuRear",
     .handler = [](frmMain& w) { w.showRear(); },
     .button = {"B Side", "B", "裏面", 2}},
    {.command = Command::Print2,
     .caption = "&2/挿絵無し印刷",
     .objectName = "mnuPrint2",
     .handler = [](Session& s) { cmdPrint(s, false); },
     .button = {"Print", "Print", "挿絵無し印刷", 10}},
    {.command = Command::Print3,
     .caption = "&3/挿絵付印刷",
     .objectName = "mnuPrint3",
     .handler = [](Session& s) { cmdPrint(s, true); },
     .button = {"Print Pic", "PrintP", "挿絵付き印刷", 11}},
    {.command = Command::PrintSet,
     .caption = "&4/プリンタの設定",
     .objectName = "mnuPrintset",
     .handler = cmdPrintSet,
     .button = {"Print Set", "PrintS", "プリンタ設定", 12}},
    {.command = Command::About,
     .caption = "&A/TAVOについて",
     .objectName = "mnuAbout",
     .handler = cmdAbout},
    {.command = Command::Help,
     .caption = "&H/TAVOヘルプ",
     .objectName = "tavohelp",
     .handler = cmdHelp,
     .button = {"Help", "Help", "ヘルプ", 14}},
    {.command = Command::PrintPreview,
     .caption = "&5/印刷プレビュー",
     .objectName = "mnuPrintPreview",
     .handler = cmdPrintPreview},
    {.command = Command::PrintSheet,
     .caption = "&6/両面を1枚に印刷",
     .objectName = "mnuPrintSheet",
     .handler = [](Session& s) { cmdPrintSheet(s, true); }},
    {.command = Command::Calibrate,
     .caption = "&7/印刷位置の調整",
     .objectName = "mnuCalibrate",
     .handler = cmdCalibrate},
    {.command = Command::Music,
     .caption = "&K/音楽ファイルから曲目を読み込む",
     .objectName = "mnuMusic",
     .handler = [](Session& s) { cmdMusic(s); },
     .step = "曲目の読込"},
    {.command = Command::RestoreBackup,
     .caption = "&B/バックアップから復元…",
     .objectName = "mnuRestoreBackup",
     .handler = cmdRestoreBackup,
     .step = "バックアップから復元"},
    {.command = Command::MusicDisc,
     .caption = "&C/CDから曲目を読み込む",
     .objectName = "mnuMusicDisc",
     .handler = cmdMusicDisc,
     .step = "曲目の読込"},
    {.command = Command::Disc,
     .caption = "&C/ディスク",
     .objectName = "mnuDisc",
     .handler = [](frmMain& w) { w.showCard(CardKind::Disc); }},
    {.command = Command::Dvd,
     .caption = "&D/DVD",
     .objectName = "mnuDvd",
     .handler = [](frmMain& w) { w.showCard(CardKind::Dvd); }},
};

} // namespace

// The span views the constant array itself, so it and references to its rows stay valid while the
// program runs. The rows come in the order written above.
std::span<const CommandRow> commandTable()
{
    return kCommands;
}

// Searches by the command field, so rows may be moved without regard to the order of the enum's
// values. If two rows had the same command, the first would be used. The reference points into the
// table and may be kept.
const CommandRow& commandRow(Command command)
{
    const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [command](const CommandRow& r) { return r.command == command; });
    // The command must have a row, because the next line reads through the iterator. Q_ASSERT
    // checks this in debug builds only.
    Q_ASSERT(row != std::end(kCommands));
    return *row;
}

// Gives an empty string for a row that sets no step, such as Save, Front or Print2. Names need not
// be unique: Music and MusicDisc both give "曲目の読込", so a step name cannot be turned back into its
// command.
QString stepName(Command command)
{
    const char* step = commandRow(command).step;
    return step ? QString::fromUtf8(step) : QString();
}

// Calls one function at most, the session's first if it is set. A window function runs only when
// the session has a window; without one the call does nothing, so Front, which needs frmMain to
// show its side, has no effect there, while Save still reaches cmdSave.
void CommandHandler::operator()(Session& s) const
{
    if (m_session)
        m_session(s);
    else if (m_window && s.window())
        m_window(*s.window());
}

// The way to run a command so that the label's history takes part. Calling row.handler directly
// would do the command's work without passing through record.
void runCommand(frmMain& w, Command command)
{
    const CommandRow& row = commandRow(command);
    Session& s = w.session();
    // The handler is handed over as a function and not called beforehand, so record has the step
    // name before the command changes anything. Commands without a step go the same way with an
    // empty name. The function refers to the table's row and to the window's session, and neither
    // is copied.
    s.history().record(stepName(command), [&] { row.handler(s); });
}

} // namespace tavori
