#pragma once

#include <QString>
#include <optional>

namespace tavori {

// Raw AAC files: a stream of ADTS frames, maybe behind an ID3v2 tag.
bool isAdtsName(const QString& path); // "*.aac", in any letter case

// The length of the sound, from the frames' own headers; nothing when the
// file does not start (after its tag) with a run of ADTS frames.
std::optional<qint64> adtsLengthMs(const QString& path);

} // namespace tavori
