#pragma once

#include "document/RunState.h"

#include <QString>

namespace tavori {

// Splits the command-line argument at its last "/": strPath takes everything up
// to and including it, strFileName the rest. Without a "/" strPath is empty,
// so the file is taken from the working directory.
void takeArgument(const QString& argument, RunState& state);

} // namespace tavori
