#include "shell/BatchModes.h"

#include <cstdio>

namespace tavori {

int runDump(const QString&)
{
    std::fprintf(stderr, "--dump is not built yet\n");
    return ExitUsage;
}

} // namespace tavori
