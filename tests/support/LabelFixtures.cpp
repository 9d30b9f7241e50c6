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

} // namespace tavori::test
