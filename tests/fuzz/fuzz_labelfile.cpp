// The label-file reader on any bytes: it never crashes, and whatever it reads
// in full is saved and read back as the same label, saved again byte for byte.
#include "FuzzSupport.h"

#include "document/AnsiCodec.h"
#include "document/LabelFields.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "platform/MessageBoxes.h"

#include <QFileInfo>

using namespace tavori;

namespace {
struct Label
{
    LabelDocument doc;
    RunState state;
    Label()
    {
        state.strCrLf = QStringLiteral("\r\n");
        NewDocument(doc, state);
        state.strPath = QFileInfo(fuzz::scratchPath(QStringLiteral("x"))).path() + '/';
    }
    bool load(const QString& name)
    {
        state.strFileName = name;
        ScriptedMessageBoxes messages;
        try {
            return LoadLabelFile(doc, state, messages) == LoadOutcome::Read;
        } catch (const ReadableError&) {
            return false;
        }
    }
    bool save(const QString& name)
    {
        state.strFileName = name;
        try {
            SaveLabelFile(doc, state);
            return true;
        } catch (const ReadableError&) {
            return false; // a character the code page cannot hold, a float that is no number
        }
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::scratchFile(QStringLiteral("in.cdb"), data, size);
    Label first;
    if (!first.load(QStringLiteral("in.cdb")) || !first.save(QStringLiteral("once.cdb")) ||
        AnsiCodec::readsAsUtf8(fuzz::readScratch(fuzz::scratchPath(QStringLiteral("once.cdb")))))
        return 0;

    Label second;
    FUZZ_CHECK(second.load(QStringLiteral("once.cdb")),
               QStringLiteral("a saved label does not read"));
    // A double quote cannot stand in a quoted item; the save writes it as ”.
    LabelDocument expected = first.doc;
    for (const LabelField& f : labelFields()) {
        if (f.kind == FieldKind::Text)
            expected.*f.text = AnsiCodec::replaceQuotes(expected.*f.text);
    }
    for (const LabelField& f : labelFields()) {
        bool same = true;
        switch (f.kind) {
        case FieldKind::Text:
            same = second.doc.*f.text == expected.*f.text;
            break;
        case FieldKind::Int16:
            same = second.doc.*f.int16 == expected.*f.int16;
            break;
        case FieldKind::Int32:
            same = second.doc.*f.int32 == expected.*f.int32;
            break;
        case FieldKind::Float32:
            same = second.doc.*f.float32 == expected.*f.float32;
            break;
        }
        FUZZ_CHECK(same,
                   QStringLiteral("%1 changed over save and load").arg(QLatin1String(f.name)));
    }
    FUZZ_CHECK(second.save(QStringLiteral("twice.cdb")),
               QStringLiteral("a read label does not save"));
    FUZZ_CHECK(fuzz::readScratch(fuzz::scratchPath(QStringLiteral("once.cdb"))) ==
                   fuzz::readScratch(fuzz::scratchPath(QStringLiteral("twice.cdb"))),
               QStringLiteral("saving the label read back gives other bytes"));
    return 0;
}
