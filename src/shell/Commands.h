#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <type_traits>

class QWidget;

namespace tavori {

class frmMain;
class Session;
struct TrackListChange;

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
    PrintSheet,    // both cards on one sheet
    Calibrate,     // printer calibration
    Music,         // the track list read from music files
    RestoreBackup, // a dated copy of an earlier backup
    MusicDisc,     // the track list read from the audio CD in the drive
    Disc,          // the label on the disc shown in place of the side
    Dvd,           // the DVD case insert shown in place of the side
};

// The bodies, one family per file.
// FileCommands.cpp
void cmdNew(Session& s);
void cmdSave(Session& s);
void cmdLoad(Session& s);
void cmdQuit(Session& s);
void cmdAbout(Session& s);
// HelpCommand.cpp
void cmdHelp(Session& s);
// F1 in a window of the program: the help at that window's own page.
void showHelpFor(frmMain& w, const QWidget* window);
// CsvCommands.cpp
void cmdSaveCSV(Session& s);
void cmdLoadCSV(Session& s);
// DatabaseCommand.cpp
void cmdDatabase(Session& s);
// TextStyleCommands.cpp
void cmdHyoujun(Session& s);
void cmdTitle(Session& s);
void cmdIndex(Session& s);
// ElementCommands.cpp
void cmdBack(Session& s);
void cmdLayout(Session& s);
void cmdPicture(Session& s);
// PrintCommands.cpp
void cmdPrint(Session& s, bool withPicture);
void cmdPrintSet(Session& s);
void cmdPrintPreview(Session& s);
void cmdPrintSheet(Session& s, bool withPicture);
void cmdCalibrate(Session& s);

// MusicCommand.cpp
// Opens the track list dialog, reading sources first when there are some (a
// drop onto the window).
void cmdMusic(Session& s, const QStringList& sources = {});
// The track list dialog, reading the CD in the first drive at once.
void cmdMusicDisc(Session& s);
// Puts a confirmed track list into the label and shows it: every change the
// track list dialog makes goes through here.
void applyTrackList(Session& s, const TrackListChange& change);
// BackupCommands.cpp
// Lists the dated backups with the card of the chosen one; OK puts it in the
// label on screen (the file name stays as it was).
void cmdRestoreBackup(Session& s);
// At a start after a run that ended by a signal, a crash or a backup that
// failed: offers the newest dated backup, and takes it when the user says yes.
void offerNewestBackup(Session& s);
// At a start after a write in place that never finished: offers to put back
// what each torn file held before it.
void offerEarlierContent(Session& s);
// DropCommands.cpp
// Whether a drop of these files would do anything, and doing it: a label file
// reads as the read command does, a picture becomes the illustration as the
// illustration command makes it, folders, audio files and cue sheets open the
// track list dialog with them.
bool acceptsDrop(const QStringList& paths);
void dropFiles(Session& s, const QStringList& paths);

// The toolbar button of a command: its caption under the picture, the key
// that toolbar dispatch compares, its tooltip and its picture's number in
// ImageList1.
struct ToolbarButton
{
    const char* caption = nullptr; // nullptr: the command has no button
    const char* key = nullptr;
    const char* tooltip = nullptr;
    int picture = 0;
};

// What runs a command: a function of the session (the commands of the
// program), or one of the main window.
class CommandHandler
{
public:
    template <class F>
    requires std::is_invocable_v<F, Session&> || std::is_invocable_v<F, frmMain&>
    CommandHandler(F f)
    {
        if constexpr (std::is_invocable_v<F, Session&>)
            m_session = f;
        else
            m_window = f;
    }
    void operator()(Session& s) const;

private:
    void (*m_session)(Session&) = nullptr;
    void (*m_window)(frmMain&) = nullptr;
};

// One row of the command table: the command, its menu item (caption and
// objectName, which its action carries wherever it stands), what runs it, the
// step of the label's history it leaves when it changes the label (nullptr:
// none) and its toolbar button.
struct CommandRow
{
    Command command;
    const char* caption;
    const char* objectName;
    CommandHandler handler;
    const char* step = nullptr;
    ToolbarButton button = {};
};

// Every command of the program, each once.
std::span<const CommandRow> commandTable();
const CommandRow& commandRow(Command command);

// Runs a command as one step of the label's history.
void runCommand(frmMain& w, Command command);
// The name of the step a command leaves when it changes the label; commands
// that are not there to change it have none.
QString stepName(Command command);

} // namespace tavori
