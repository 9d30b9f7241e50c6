// The label database on any file: opening, moving and searching it either
// works or fails with a message; nothing crashes.
#include "FuzzSupport.h"

#include "document/database/LabelDatabase.h"

using namespace tavori;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchFile(LabelDatabase::fileName(), data, size);
    try {
        LabelDatabase db(path);
        db.moveFirst();
        for (int i = 0; i < 4 && db.hasCurrent(); ++i) {
            db.currentRecord();
            db.moveNext();
        }
        db.findFirst(QStringLiteral("abc"));
        db.findNext(QStringLiteral("a"), SearchFields::TitleOrIndex);
        db.count();
    } catch (const ReadableError&) {
    }
    return 0;
}
