#include "shell/Commands.h"

namespace tavori {

void cmdDatabase(frmMain&) {}

} // namespace tavori
