#include "shell/Commands.h"

namespace tavori {

void cmdSaveCSV(frmMain&) {}
void cmdLoadCSV(frmMain&) {}

} // namespace tavori
