#pragma once

#include "shell/BatchModes.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

namespace tavori {

// What a run of the program needs of Qt: the core alone, the window system's
// drawing (fonts, images, PDF) without widgets, or the widgets of the window.
enum class Needs
{
    Core,
    Gui,
    Widgets,
};

// One option of the command line. A mode (run set) is what a batch run does;
// one mode at most is given, and none opens the window. Every other option
// shapes the run of the modes it goes with.
struct BatchOptionRow
{
    const char* name; // without the leading "--"
    const char* description;
    const char* valueName = nullptr; // nullptr: the option takes no value
    // A mode: what runs it, what it needs of Qt, and whether it needs FILE.
    int (*run)(const BatchOptions&) = nullptr;
    Needs needs = Needs::Widgets;
    bool needsFile = true;
    // An option: the modes it goes with by name (empty: every mode), and
    // whether the window takes it too.
    std::initializer_list<const char*> with = {};
    bool window = false;
    // Puts the option's value ("" for an option without one) into the
    // options; returns the message when the value is wrong.
    QString (*store)(BatchOptions& options, const QString& value) = nullptr;
    const char* defaultValue = nullptr;
    // The option may be given several times; store takes each value in turn.
    bool many = false;
    // A mode that needs FILE runs without it (on a new label) when this
    // option is given.
    bool standsForFile = false;
};

// Two options that are refused together, whatever their modes allow.
struct BatchConflict
{
    const char* option;
    const char* other;
    const char* message;
};

// The options in the order the help lists them, and the refused pairs.
std::span<const BatchOptionRow> batchOptionTable();
std::span<const BatchConflict> batchConflictTable();

// What the command line asks for, read against the tables.
struct BatchRequest
{
    enum Kind
    {
        Window,  // no mode: the window, options.argument read at start-up
        Mode,    // mode runs with options
        Help,    // text is the help, for standard output
        Version, // text is the version line
        Wrong,   // text is the message, for standard error
    };
    Kind kind = Window;
    const BatchOptionRow* mode = nullptr;
    BatchOptions options;
    QString text;
};

// Reads the arguments (the program's name first, Qt's own options taken
// already) against the tables.
BatchRequest readCommandLine(const QStringList& arguments);

// Before any application exists: what the command line in argv will need of
// Qt, and whether it draws no window (a mode, the help or the version).
Needs commandLineNeeds(int argc, char** argv);
bool commandLineDrawsNoWindow(int argc, char** argv, bool* helpOrVersion);

} // namespace tavori
