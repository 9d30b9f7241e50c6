#pragma once

#include <QByteArray>

namespace tavori::test {

// The bytes of tiny audio streams, without tags, for the tests and the music
// benchmark to write and tag as they need.

// Appends a number as little-endian bytes, as RIFF chunks hold it.
void put32(QByteArray& bytes, quint32 value);
void put16(QByteArray& bytes, quint16 value);

// PCM WAV at a hundred samples a second, 8 bits, mono, so that long tracks stay
// small; the extra chunk, if any, follows the data chunk.
QByteArray wavBytes(double seconds, const QByteArray& extraChunk = {});
// A FLAC stream whose stream information gives that length. A length of 0
// leaves the count of samples at 0, which is what an encoder writing to a
// pipe leaves there: not known.
QByteArray flacBytes(double seconds);
// Silent MPEG-1 layer III frames, 128 kbit/s at 44.1 kHz: about 26 ms each.
QByteArray silentMp3Frames(int count);
// ADTS frames of silent AAC LC at 44.1 kHz for that many seconds.
QByteArray adtsFrames(double seconds);
// An ID3v1 tag block with these bytes as its fields, as taggers of the
// Windows era wrote them.
QByteArray id3v1Block(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                      int track);

} // namespace tavori::test
