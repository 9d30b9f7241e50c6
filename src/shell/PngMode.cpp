#include "shell/BatchModes.h"

#include <cstdio>

namespace tavori {

int runPng(const BatchOptions&)
{
    std::fprintf(stderr, "--png is not built yet\n");
    return ExitUsage;
}

} // namespace tavori
