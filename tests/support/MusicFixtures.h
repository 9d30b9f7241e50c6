#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavori::test {

// Tiny audio files made in the test, their tags written by the tag library.
// Each tag is a property name ("TITLE", "ARTIST", "ALBUM", "ALBUMARTIST",
// "TRACKNUMBER", "DISCNUMBER", "DATE") and its value; a value with line
// breaks in it is several values of that field, as a tagger writes them.
using Tags = QMap<QString, QString>;

// A PCM WAV file of that many seconds (at a hundred samples a second, so that
// long tracks stay small), with tags in an ID3v2 chunk.
bool writeWav(const QString& path, double seconds, const Tags& tags = {});
// A FLAC file whose stream information gives that length, with a Vorbis
// comment. A length of 0 leaves the count of samples at 0, which is what an
// encoder writing to a pipe leaves there: not known.
bool writeFlac(const QString& path, double seconds, const Tags& tags = {});
// An MP3 file of silent frames, about a second long, with an ID3v2 tag.
bool writeMp3(const QString& path, const Tags& tags = {});
// An MP3 file with only an ID3v1 tag whose title and artist are these bytes,
// as taggers of the Windows era wrote them.
bool writeMp3WithId3v1(const QString& path, const QByteArray& title, const QByteArray& artist);
// An MP3 file whose ID3v2 title frame is marked Latin-1 but holds these bytes.
bool writeMp3WithLatin1Frame(const QString& path, const QByteArray& title);
// Adds an ID3v2 tag to an MP3 file that has an ID3v1 tag, leaving that one as
// it is, as a later tagger does: a ReplayGain TXXX frame and these tags.
bool addId3v2Tag(const QString& path, const Tags& tags = {});
// A raw AAC file: ADTS frames of silence at 44.1 kHz for that many seconds,
// with an ID3v2 tag in front when there are tags.
bool writeAdts(const QString& path, double seconds, const Tags& tags = {});

} // namespace tavori::test
