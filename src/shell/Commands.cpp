#include "shell/Commands.h"

#include "shell/frmMain.h"

namespace tavori {

void runCommand(frmMain& w, Command command)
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
    }
}

} // namespace tavori
