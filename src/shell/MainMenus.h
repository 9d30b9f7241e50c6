#pragma once

namespace tavori {

class frmMain;

// Builds the menu bar and the toolbar Toolbar1 of the main window, each item
// bound to its command.
void buildMainMenus(frmMain& w);

} // namespace tavori
