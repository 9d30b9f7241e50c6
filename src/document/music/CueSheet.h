#pragma once

#include "document/music/TrackList.h"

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
        QString file;      // as the sheet names it
        qint64 start = -1; // INDEX 01 in frames (75 a second); -1 none
    };
    QString title;
    QString performer;
    QString date;
    int disc = 0; // REM DISCNUMBER
    QList<Entry> tracks;
    QStringList notes; // a line for each line that could not be read
};

// Reads the text of a cue sheet. It never fails: what it cannot read becomes
// a note naming the line.
CueSheet parseCueSheet(const QString& text);

// Reads a cue sheet file into a track list. Each track lasts until the next
// one in the same audio file starts; the last of a file until that file ends,
// when the file can be found beside the sheet (under its own name, or under
// another audio extension, as after converting a rip). audioFiles receives
// the audio files found for the sheet's FILE lines.
TrackList readCueSheet(const QString& path, QStringList* audioFiles = nullptr);

} // namespace tavori
