/*
 * Cuts a path in two; without a slash, -1 + 1 puts the cut at 0.
 */
#include "document/CommandLineArgument.h"

namespace tavori {

void takeArgument(const QString& argument, RunState& state)
{
    const qsizetype slash = argument.lastIndexOf(QLatin1Char('/'));
    state.strPath = argument.left(slash + 1);
    state.strFileName = argument.mid(slash + 1);
}

} // namespace tavori
