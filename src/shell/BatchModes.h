#pragma once

#include <QString>

namespace tavori {

// Exit statuses of the program and of its batch modes.
enum ExitStatus
{
    ExitDone = 0,
    ExitFailed = 1, // the file could not be read or the output written
    ExitUsage = 2,
    ExitUnknownVersion = 3, // the file's version line is unknown
};

// What the command line gives a batch mode (BatchCommandLine.cpp reads it).
struct BatchOptions
{
    QString output; // OUT.png or OUT.pdf
    QString side = QStringLiteral("A");
    bool noPicture = false;
    bool sheet = false; // --pdf of both cards on one sheet
    bool fit = false;   // the index fitted to its band for this run, whatever the label says
    QString argument;   // the label file, as the command line names it
};

// tavori --dump FILE: the fields after reading FILE, as one JSON object.
int runDump(const BatchOptions& options);
// tavori --png OUT.png [--side A|B] FILE: the preview, as the window shows it.
int runPng(const BatchOptions& options);
// tavori --pdf OUT.pdf [--side A|B] [--no-picture] FILE: the printed card;
// tavori --pdf OUT.pdf --sheet [--no-picture] FILE: both cards on one sheet.
int runPdf(const BatchOptions& options);
// tavori [FILE]: the main window; returns when the program leaves.
int runWindow(const QString& argument);

} // namespace tavori
