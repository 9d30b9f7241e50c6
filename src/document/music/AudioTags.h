#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavori {

// The tags and the length of one audio file.
struct AudioTags
{
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString date;
    int disc = 0;   // 0: not given
    int number = 0; // 0: not given
    qint64 lengthMs = -1;
};

// The audio files the tag reader knows by their extension: MP3, FLAC, Ogg
// Vorbis and Opus, M4A/AAC, WAV, AIFF and a few more, in any letter case.
bool isAudioFileName(const QString& path);
QStringList audioFilePatterns(); // "*.mp3", "*.flac", …

// Reads the tags of an audio file; nothing when it is not one that can be read.
// Latin-1 fields holding Shift_JIS read as code page 932 (MusicText).
std::optional<AudioTags> readAudioTags(const QString& path);

} // namespace tavori
