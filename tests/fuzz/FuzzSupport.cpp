/*
 * Gives the fuzz targets a Qt application, a scratch folder and one way to report a failure. Input
 * bytes go into a scratch file, because the loaders under test open a path rather than a buffer. A
 * scratch file that cannot be made, written or opened ends the run through finding() too.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace tavori::fuzz {

namespace {
QTemporaryDir& scratchDir()
{
    // Made on first use and removed at a normal exit; abort() skips that, so a finding leaves its
    // files behind.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tavori-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tavori-fuzz-XXXXXX"));
    return dir;
}
} // namespace

void startApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application gets only the program's name: the fuzzer's own options
    // are not for Qt to take.
    static int appArgc = 1;
    // QGuiApplication keeps references to both variables, so they must live as long as it does.
    static char* appArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    // Never destroyed: at exit the statics it relies on may be gone already.
    static QGuiApplication* app = nullptr;
    if (!app)
        app = new QGuiApplication(appArgc, appArgv);
}

QString scratchPath(const QString& name)
{
    return scratchDir().filePath(name);
}

QString scratchFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = scratchPath(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        finding("the scratch file cannot be made", path);
    size_t done = 0;
    while (done < size) {
        // A write may take just part of the bytes, so the loop goes on from done; empty input
        // leaves an empty file.
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            finding("the scratch file cannot be written", path);
        done += size_t(n);
    }
    ::close(fd);
    return path;
}

QByteArray readScratch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        finding("a scratch file cannot be read", path);
    return file.readAll();
}

void finding(const char* what, const QString& detail)
{
    std::fprintf(stderr, "FINDING: %s\n%s\n", what, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace tavori::fuzz
