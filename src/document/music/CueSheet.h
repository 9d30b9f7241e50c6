#pragma once

#include "document/music/TrackList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavori {

// A cue sheet as it is written: the disc's title, performer and date, and each
// audio track with the file it is in and where it starts.
struct CueSheet
{
    struct Entry
    {
        int number = 0;
        QString title;
        QString performer;
        QString file;                // the file its INDEX 01 is in, as the sheet names it
        qint64 start = -1;           // INDEX 01 in frames (75 a second); -1 none
        bool startsAtPregap = false; // no INDEX 01: start and file are INDEX 00's
    };
    QString title;
    QString performer;
    QString date;
    int disc = 0; // REM DISCNUMBER
    QList<Entry> tracks;
    QStringList files;     // every FILE line's name, in order, once each
    QStringList fileTypes; // and its type ("WAVE", "BINARY", …), upper case
    QStringList notes;     // a line for each line that could not be read
};

// Reads the text of a cue sheet. It never fails: what it cannot read becomes
// a note naming the line.
CueSheet parseCueSheet(const QString& text);

// Reads a cue sheet file into a track list. Each track lasts until the next
// one's INDEX 01, in the same audio file or in a later one (a rip with a file
// for each track and the gaps at the end of the files before, as rippers
// write by default, starts each INDEX 01 under a FILE line of its own); the
// last track until its file ends. The lengths of the audio files are read
// where they are found beside the sheet (under their own names, or under
// another audio extension, as after converting a rip). A track without INDEX
// 01 starts at its INDEX 00. audioFiles receives the audio files found for
// the sheet's FILE lines. The sheet's text is read in that encoding (a key of
// MusicText::encodings(); empty chooses by the bytes).
TrackList readCueSheet(const QString& path, QStringList* audioFiles = nullptr,
                       const QByteArray& encoding = {});

} // namespace tavori
