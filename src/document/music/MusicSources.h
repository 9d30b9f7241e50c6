#pragma once

#include "document/music/TrackList.h"

#include <QByteArray>
#include <QStringList>

namespace tavori {

// What a track list can be read from: a folder, an audio file or a cue sheet.
bool isCueSheetName(const QString& path);
bool isMusicSource(const QString& path);

// Reads folders, audio files and cue sheets into one sorted track list. A
// folder gives its audio files and cue sheets, and those of its folders a few
// levels down; an audio file that a cue sheet read here names is not listed a
// second time. Every file that cannot be read, and every guess (a file name
// for a missing title), leaves a note; nothing stops the reading.
// Cue sheets and 8-bit tag text are read in that encoding (a key of
// MusicText::encodings(); empty chooses by the bytes); a file whose text holds
// bytes that could not be read says so in a note.
TrackList readMusicSources(const QStringList& paths, const QByteArray& encoding = {});

} // namespace tavori
