#include "document/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavori {

namespace {
// Opens path for reading without waiting: a named pipe that no program writes to
// would otherwise keep open() waiting for ever. Once open, reads wait as usual,
// so a pipe that is written (a shell's process substitution) reads whole, and
// one without a writer reads as empty. -1 with errno set on failure.
int openWithoutWaiting(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
} // namespace

WholeFile WholeFile::read(const QString& path)
{
    WholeFile out;
    if (QFileInfo(path).isDir()) {
        out.error = QStringLiteral("cannot be opened: it is a directory");
        return out;
    }
    const int fd = openWithoutWaiting(path);
    if (fd < 0) {
        out.error = QStringLiteral("cannot be opened: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return out;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.error = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return out;
    }
    // Read to the end, or to one byte past the limit: a device without end
    // (/dev/zero) is refused, not read into memory for ever.
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            out.error = QStringLiteral("cannot be read: %1").arg(file.errorString());
            break;
        }
        if (n == 0)
            break;
        out.bytes.append(chunk, n);
        if (out.bytes.size() > kMaxBytes) {
            out.error =
                QStringLiteral("is larger than %1 MiB, too large for a file of this program")
                    .arg(kMaxBytes / (1024 * 1024));
            break;
        }
    }
    if (!out.error.isEmpty())
        out.bytes.clear();
    return out;
}

QString WholeFile::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot be written: %1").arg(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot be written: %1").arg(why);
    }
    return {};
}

} // namespace tavori
