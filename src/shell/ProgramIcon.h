#pragma once

#include <QIcon>

namespace tavori {

// The icon of the program's windows: the installed theme icon of the desktop
// entry, or the same design painted at the usual sizes where it is not installed.
QIcon programIcon();

} // namespace tavori
