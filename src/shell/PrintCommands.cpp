#include "shell/Commands.h"

namespace tavori {

void cmdPrint(frmMain&, bool) {}
void cmdPrintSet(frmMain&) {}

} // namespace tavori
