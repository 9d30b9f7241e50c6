#pragma once

#include "document/music/TrackList.h"

#include <QString>
#include <QStringList>

namespace tavori {

// Audio CDs: a disc in a drive, or a disc image (a cue sheet with its BIN
// file, a cdrdao TOC file, a Nero image) read as the drive would read it.

// The optical drives of this computer ("/dev/sr0", …); empty when it has none.
QStringList opticalDrives();

// A device file (a drive), or an image that only the disc reader opens (.toc,
// .nrg). A cue sheet is read as a cue sheet unless readCompactDisc() is asked.
bool isCompactDiscSource(const QString& path);

// The tracks from the disc's table of contents, and their titles and
// performers from its CD-Text; a disc without CD-Text gives "トラック 1", ….
// Data tracks are left out. Nothing but a note when the source cannot be
// opened or holds no audio track.
TrackList readCompactDisc(const QString& source);

} // namespace tavori
