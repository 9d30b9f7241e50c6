#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tavori {

struct LabelDocument;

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
    // --card disc|dvd, --template "BRAND PART", --positions 1,3
    QString card;
    QString sheetProduct;
    QList<int> positions;
    // --music SOURCE (each time it is given), --save OUT.cdb
    QStringList music;
    QString saveTo;
};

// tavori --dump FILE: the fields after reading FILE, as one JSON object.
int runDump(const BatchOptions& options);
// tavori --png OUT.png [--side A|B] FILE: the preview, as the window shows it.
int runPng(const BatchOptions& options);
// tavori --pdf OUT.pdf [--side A|B] [--no-picture] FILE: the printed card;
// tavori --pdf OUT.pdf --sheet [--no-picture] FILE: both cards on one sheet.
int runPdf(const BatchOptions& options);
// tavori --pdf OUT.pdf --card disc|dvd [--template "BRAND PART" [--positions 1,3]]
// [--no-picture] FILE: the disc label or the DVD insert, alone or on a sheet
// product; the same with --png draws the page as the print preview shows it.
int runCardPdf(const BatchOptions& options);
int runCardPng(const BatchOptions& options);
// tavori [FILE] --music SOURCE … --save OUT.cdb: the label (FILE's, or a new
// one) written to OUT.cdb, with the track list of --music in it when given.
int runSave(const BatchOptions& options);
// The track list of the --music sources put into the label, as the track list
// dialog's "了解" does with its first choices; its notes go to standard error.
// ExitDone also when there is no --music; ExitFailed when no track was read.
int putBatchMusic(const BatchOptions& options, LabelDocument& doc);
// tavori --templates: the sheet products known, one a line.
int runTemplates(const BatchOptions& options);
// tavori [FILE]: the main window; returns when the program leaves.
int runWindow(const QString& argument);

} // namespace tavori
