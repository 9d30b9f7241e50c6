#include "shell/Commands.h"

namespace tavori {

void cmdHelp(frmMain&) {}

} // namespace tavori
