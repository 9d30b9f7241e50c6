/*
 * Makes label documents from the program's own New values and writes them to disk through its own
 * save routine.
 */
#include "support/LabelFixtures.h"

#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/RunState.h"

namespace tavori::test {

LabelDocument newLabel()
{
    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    return doc;
}

QString writeLabelFile(const LabelDocument& doc, const QString& dir, const QString& name)
{
    RunState state;
    state.strPath = dir + QLatin1Char('/');
    state.strFileName = name;
    SaveLabelFile(doc, state);
    return state.labelFilePath();
}

LabelDocument labelOfSize(int bytes)
{
    LabelDocument doc = newLabel();
    const QString track = QStringLiteral("0123456789 track name, some artist ");
    // For 12000 bytes, 12000 / 60 / 35 gives 5 repeats of the 35-character text, so 175 characters
    // a line before the line break. Small sizes still get one repeat.
    const QString line =
        track.repeated(qMax(1, bytes / 60 / int(track.size()))) + QStringLiteral("\r\n");
    doc.strIndex = line.repeated(60);
    return doc;
}

} // namespace tavori::test
