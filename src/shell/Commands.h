#pragma once

#include <QString>

namespace tavori {

class frmMain;

// Every command of the main window: a menu item, a toolbar button or a click on
// a preview element runs one of these.
enum class Command
{
    New,
    Save,
    Load,
    SaveCSV,
    LoadCSV,
    Database,
    Quit,
    Hyoujun, // standard text and border
    Title,
    Back, // spine title and CD seals
    Index,
    Layout,
    Picture, // illustration
    Front,
    Rear,
    Print2, // print without illustration
    Print3, // print with illustration
    PrintSet,
    About,
    Help,
    // Beyond the original menus: the print shop's commands.
    PrintPreview,
    PrintSheet, // both cards on one sheet
    Calibrate,  // printer calibration
};

// The bodies, one family per file.
// FileCommands.cpp
void cmdNew(frmMain& w);
void cmdSave(frmMain& w);
void cmdLoad(frmMain& w);
void cmdQuit(frmMain& w);
void cmdAbout(frmMain& w);
// HelpCommand.cpp
void cmdHelp(frmMain& w);
// CsvCommands.cpp
void cmdSaveCSV(frmMain& w);
void cmdLoadCSV(frmMain& w);
// DatabaseCommand.cpp
void cmdDatabase(frmMain& w);
// TextStyleCommands.cpp
void cmdHyoujun(frmMain& w);
void cmdTitle(frmMain& w);
void cmdIndex(frmMain& w);
// ElementCommands.cpp
void cmdBack(frmMain& w);
void cmdLayout(frmMain& w);
void cmdPicture(frmMain& w);
// PrintCommands.cpp
void cmdPrint(frmMain& w, bool withPicture);
void cmdPrintSet(frmMain& w);
void cmdPrintPreview(frmMain& w);
void cmdPrintSheet(frmMain& w);
void cmdCalibrate(frmMain& w);

// Runs a command as one step of the label's history.
void runCommand(frmMain& w, Command command);
QString stepName(Command command);

} // namespace tavori
