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

// A property that does not hold: says what and ends the run as a finding.
[[noreturn]] void finding(const char* what, const QString& detail = {});

} // namespace tavori::fuzz

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::tavori::fuzz::finding(#condition, detail);                                           \
    } while (false)
