#pragma once

#include "document/LabelDocument.h"

#include <QString>

namespace tavori::test {

// Saves the label as the program does, as name in dir; returns the file's path.
QString writeLabelFile(const LabelDocument& doc, const QString& dir, const QString& name);

} // namespace tavori::test
