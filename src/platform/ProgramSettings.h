#pragma once

#include <QSettings>

namespace tavori {

// The settings the program keeps between runs, in ~/.config/TAVORI/TAVORI.conf.
QSettings programSettings();

} // namespace tavori
