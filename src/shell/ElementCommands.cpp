#include "shell/Commands.h"

namespace tavori {

void cmdBack(frmMain&) {}
void cmdLayout(frmMain&) {}
void cmdPicture(frmMain&) {}

} // namespace tavori
