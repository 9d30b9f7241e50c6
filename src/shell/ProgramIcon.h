#pragma once

#include <QIcon>

namespace tavori {

// The icon of the program's windows: the installed theme icon of the desktop
// entry, or the same design painted where it is not installed.
QIcon programIcon();
// The design painted, at each size only when that size is first asked for.
QIcon paintedProgramIcon();
// The installed theme icon of the desktop entry; a null icon where there is
// none. Looking it up reads the icon themes, which takes a moment.
QIcon themedProgramIcon();

} // namespace tavori
