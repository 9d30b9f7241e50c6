#pragma once

#include <QString>

namespace tavori::test {

// Track lists of the lengths real discs have, joined by CR LF as the index box
// joins them: short titles ("01 夜明けの街", as a ripper names tracks), and
// long ones with their artist and version, as a tagger fills them in.
QString shortTracks(int count);
QString longTracks(int count);

} // namespace tavori::test
