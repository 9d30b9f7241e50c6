#pragma once

#include "shell/Commands.h"

#include <QString>

class QAction;

namespace tavori {

class frmMain;

// Builds the menu bar and the toolbar Toolbar1 of the main window, each item
// bound to its command, and the F1 key that opens the help. Each command has
// one action, which its menu item and its toolbar button share.
void buildMainMenus(frmMain& w);

// The one action of a command in a window built with its menus; nullptr in a
// window built without them.
QAction* commandAction(frmMain& w, Command command);

// Runs the command of the toolbar button with this key; a key that matches no
// button runs nothing.
void Toolbar1_ButtonClick(frmMain& w, const QString& key);

} // namespace tavori
