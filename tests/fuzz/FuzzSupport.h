#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tavori::fuzz {

// The Qt application the loaders need (image and SQL plugins), without a
// display; made once, in LLVMFuzzerInitialize.
void startApplication(int* argc, char*** argv);

// A file in a scratch folder of the process's own (in memory where the system
// has /dev/shm, so that the saves' fsync costs nothing), holding exactly the
// bytes given. Returns its path.
QString scratchFile(const QString& name, const uint8_t* data, size_t size);
QString scratchPath(const QString& name);
QByteArray readScratch(const QString& path);

// Whether text holds one of the five characters that stand for Windows' own
// single bytes (U+0080, U+F8F0 to U+F8F3). A file reader takes a file with one
// of them for UTF-8 when all of its bytes also read as UTF-8, so such texts do
// not come back from a save as they went in; the round trips leave them out.
bool holdsWindowsSingleByte(const QString& text);

// A property that does not hold: says what and ends the run as a finding.
[[noreturn]] void finding(const char* what, const QString& detail = {});

} // namespace tavori::fuzz

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::tavori::fuzz::finding(#condition, detail);                                           \
    } while (false)
