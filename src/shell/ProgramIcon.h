#pragma once

#include <QIcon>

namespace tavori {

// The icon of the program's windows: the installed theme icon of the desktop
// entry, or the same design built into the program where it is not installed.
QIcon programIcon();
// The desktop entry's design, built into the program at the theme's sizes.
QIcon builtInProgramIcon();
// The installed theme icon of the desktop entry; a null icon where there is
// none. Looking it up reads the icon themes, which takes a moment.
QIcon themedProgramIcon();

} // namespace tavori
