#include "shell/BatchModes.h"

#include <cstdio>

namespace tavori {

int runWindow(const QString&)
{
    std::fprintf(stderr, "the main window is not built yet\n");
    return ExitUsage;
}

} // namespace tavori
