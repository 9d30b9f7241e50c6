// The item reader on any text: it never crashes, and it comes to the end of
// the text, each item taking at least one character.
#include "FuzzSupport.h"

#include "document/AnsiCodec.h"
#include "document/ItemReader.h"

using namespace tavori;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        AnsiCodec::decodeFile(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    ItemReader reader(text);
    qsizetype items = 0;
    int line = 0;
    while (!reader.atEnd()) {
        const std::optional<QString> item = reader.next();
        FUZZ_CHECK(item.has_value(), QStringLiteral("no item before the end"));
        FUZZ_CHECK(++items <= text.size(), QStringLiteral("more items than characters"));
        FUZZ_CHECK(reader.lineNumber() >= line, QStringLiteral("the line number went back"));
        FUZZ_CHECK(reader.itemNumber() == items, QStringLiteral("the item number is wrong"));
        line = reader.lineNumber();
        FUZZ_CHECK(item->size() <= text.size(), QStringLiteral("an item longer than the text"));
    }
    FUZZ_CHECK(!reader.next().has_value(), QStringLiteral("an item after the end"));
    return 0;
}
