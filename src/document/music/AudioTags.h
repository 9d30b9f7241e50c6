#pragma once

#include <QByteArray>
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
// Each field comes from the first of the file's tags that has it (an ID3v2
// tag before an ID3v1 tag); several values of one field are joined with "; ".
// Fields stored as 8-bit text are read in that encoding (a key of
// MusicText::encodings(); empty chooses for each field). A length the file
// does not give is -1.
std::optional<AudioTags> readAudioTags(const QString& path, const QByteArray& encoding = {});

} // namespace tavori
