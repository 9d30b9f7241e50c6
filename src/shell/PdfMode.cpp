#include "shell/BatchModes.h"

#include <cstdio>

namespace tavori {

int runPdf(const BatchOptions&)
{
    std::fprintf(stderr, "--pdf is not built yet\n");
    return ExitUsage;
}

} // namespace tavori
