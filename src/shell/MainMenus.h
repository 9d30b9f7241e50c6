#pragma once

#include <QString>

namespace tavori {

class frmMain;

// Builds the menu bar and the toolbar Toolbar1 of the main window, each item
// bound to its command, and the F1 key that opens the help.
void buildMainMenus(frmMain& w);

// Runs the command of the toolbar button with this key; a key that matches no
// button runs nothing.
void Toolbar1_ButtonClick(frmMain& w, const QString& key);

} // namespace tavori
