#include "shell/MainMenus.h"

#include "shell/frmMain.h"

namespace tavori {

void buildMainMenus(frmMain&) {}

} // namespace tavori
