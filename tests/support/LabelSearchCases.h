#pragma once

#include "document/database/LabelDatabase.h"

#include <QList>
#include <QStringList>

namespace tavori::test {

// The search texts every database engine is tried with: one QTest row each,
// in the column "text" (letter case and widths, pattern and quote characters,
// Japanese, 1, 2 and 3+ characters, texts only in the track lists, no match).
void addSearchTexts();
// The records those texts are looked for in.
QList<LabelRecord> searchRecords();
// The titles that the search text finds from the first record on: the first
// match and then each next one.
QStringList everyMatch(LabelDatabase& db, const QString& text,
                       SearchFields fields = SearchFields::Title);

} // namespace tavori::test
