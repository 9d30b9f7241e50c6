#include "shell/Commands.h"

namespace tavori {

void cmdHyoujun(frmMain&) {}
void cmdTitle(frmMain&) {}
void cmdIndex(frmMain&) {}

} // namespace tavori
