// The CSV import on any bytes: it never crashes, and what it reads, exported,
// imports and exports again to the same bytes.
#include "FuzzSupport.h"

#include "document/AnsiCodec.h"
#include "document/CsvExchange.h"
#include "document/NewDocument.h"

using namespace tavori;

namespace {
bool import(LabelDocument& doc, const QString& path)
{
    try {
        CsvExchange::importFile(doc, path, QStringLiteral("\r\n"));
        return true;
    } catch (const ReadableError&) {
        return false;
    }
}

bool exportTo(const LabelDocument& doc, const QString& path)
{
    try {
        CsvExchange::exportFile(doc, path);
        return true;
    } catch (const ReadableError&) {
        return false; // more lines than a record holds, a text ending in CR, …
    } catch (const EncodeError&) {
        return false; // a character the code page cannot hold
    }
}
// Whether every CR of text is the CR of a CR LF, as the text boxes join lines.
// The export cuts a line at each CR and skips the character after it, so a
// lone CR that a quoted field brought in is not written back as it was read.
bool onlyCrLf(const QString& text)
{
    for (qsizetype i = text.indexOf(u'\r'); i >= 0; i = text.indexOf(u'\r', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != u'\n')
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString in = fuzz::scratchFile(QStringLiteral("in.csv"), data, size);
    const QString once = fuzz::scratchPath(QStringLiteral("once.csv"));
    const QString twice = fuzz::scratchPath(QStringLiteral("twice.csv"));
    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    if (!import(doc, in) || !onlyCrLf(doc.strTitle) || !onlyCrLf(doc.strIndex) ||
        !exportTo(doc, once) || AnsiCodec::readsAsUtf8(fuzz::readScratch(once)))
        return 0;

    LabelDocument again;
    NewDocument(again, state);
    FUZZ_CHECK(import(again, once), QStringLiteral("an exported file does not import"));
    FUZZ_CHECK(exportTo(again, twice), QStringLiteral("an imported text does not export"));
    const QByteArray first = fuzz::readScratch(once);
    FUZZ_CHECK(first == fuzz::readScratch(twice),
               QStringLiteral("export, import and export changed the file: %1")
                   .arg(QString::fromLatin1(first.toHex())));
    return 0;
}
