#pragma once

#include "document/LabelDocument.h"

#include <QString>

namespace tavori::test {

// A label with the values the New command gives it.
LabelDocument newLabel();
// A new label whose file takes about bytes, in an index of 60 lines (as many
// as a CSV record holds).
LabelDocument labelOfSize(int bytes);
// Saves the label as the program does, as name in dir; returns the file's path.
QString writeLabelFile(const LabelDocument& doc, const QString& dir, const QString& name);

} // namespace tavori::test
