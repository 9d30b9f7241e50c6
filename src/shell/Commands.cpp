#include "shell/Commands.h"

#include "shell/LabelHistory.h"
#include "shell/frmMain.h"

namespace tavori {

namespace {

void dispatch(frmMain& w, Command command)
{
    switch (command) {
    case Command::New:
        cmdNew(w);
        break;
    case Command::Save:
        cmdSave(w);
        break;
    case Command::Load:
        cmdLoad(w);
        break;
    case Command::SaveCSV:
        cmdSaveCSV(w);
        break;
    case Command::LoadCSV:
        cmdLoadCSV(w);
        break;
    case Command::Database:
        cmdDatabase(w);
        break;
    case Command::Quit:
        cmdQuit(w);
        break;
    case Command::Hyoujun:
        cmdHyoujun(w);
        break;
    case Command::Title:
        cmdTitle(w);
        break;
    case Command::Back:
        cmdBack(w);
        break;
    case Command::Index:
        cmdIndex(w);
        break;
    case Command::Layout:
        cmdLayout(w);
        break;
    case Command::Picture:
        cmdPicture(w);
        break;
    case Command::Front:
        w.showFront();
        break;
    case Command::Rear:
        w.showRear();
        break;
    case Command::Print2:
        cmdPrint(w, false);
        break;
    case Command::Print3:
        cmdPrint(w, true);
        break;
    case Command::PrintSet:
        cmdPrintSet(w);
        break;
    case Command::About:
        cmdAbout(w);
        break;
    case Command::Help:
        cmdHelp(w);
        break;
    case Command::Music:
        cmdMusic(w);
        break;
    case Command::PrintPreview:
        cmdPrintPreview(w);
        break;
    case Command::PrintSheet:
        cmdPrintSheet(w, true);
        break;
    case Command::Calibrate:
        cmdCalibrate(w);
        break;
    }
}

} // namespace

// The name of the step a command leaves when it changes the label; commands
// that are not there to change it have none.
QString stepName(Command command)
{
    switch (command) {
    case Command::New:
        return QStringLiteral("新規作成");
    case Command::Load:
        return QStringLiteral("ラベルの読込");
    case Command::LoadCSV:
        return QStringLiteral("CSV読込");
    case Command::Hyoujun:
        return QStringLiteral("標準文字と枠線の変更");
    case Command::Title:
        return QStringLiteral("タイトルの変更");
    case Command::Back:
        return QStringLiteral("背表紙とCDシール数の変更");
    case Command::Index:
        return QStringLiteral("インデックスの変更");
    case Command::Layout:
        return QStringLiteral("レイアウトの変更");
    case Command::Picture:
        return QStringLiteral("挿絵の変更");
    case Command::Music:
        return QStringLiteral("曲目の読込");
    default:
        return QString();
    }
}

void runCommand(frmMain& w, Command command)
{
    w.history().record(stepName(command), [&] { dispatch(w, command); });
}

} // namespace tavori
