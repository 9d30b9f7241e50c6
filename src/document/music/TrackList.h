#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavori {

// One track of a disc as its tags or its cue sheet tell it.
struct Track
{
    int disc = 0;   // 0: not given
    int number = 0; // 0: not given
    QString title;
    QString artist;       // empty: not given
    qint64 lengthMs = -1; // -1: not known
    QString file;         // the audio file or the cue sheet it came from
};

// The tracks read from a folder, audio files or cue sheets, and a line for each
// thing the reader could not read or had to guess.
struct TrackList
{
    QString album;
    QString albumArtist; // empty when the tracks do not share one
    QString date;
    QList<Track> tracks;
    QStringList notes;
};

// How each track becomes a line of the index.
enum class TrackLineFormat
{
    NumberTitleLength,      // "01. Title / Artist  3:25"
    NumberTitle,            // "01. Title / Artist"
    NumberTitleParenLength, // "01 Title / Artist (3:25)"
    TitleOnly,              // "Title / Artist"
};

// Orders names as a person reads them: "t9" before "t10", letter case aside.
bool fileNameLess(const QString& a, const QString& b);

// By disc, then track number, then file name; tracks without a number after
// those with one.
void sortTracks(QList<Track>& tracks);

// "3:25", rounded to the nearest second; "12:05" for long ones.
QString lengthText(qint64 lengthMs);

// The index lines. The artist follows the title where it differs from the
// album artist; a set of several discs numbers its tracks "2-05". A track
// without a number takes the next after the highest number of its disc.
QStringList trackLines(const TrackList& list, TrackLineFormat format);

// "Artist ― Album", or the album alone when the tracks share no artist.
QString spineTitle(const TrackList& list);

// What a confirmed track list puts into the label: the index always, the
// title and the spine title when the user asked for them.
struct TrackListChange
{
    QString index; // lines joined by CR LF
    std::optional<QString> title;
    std::optional<QString> rear;
};

} // namespace tavori
