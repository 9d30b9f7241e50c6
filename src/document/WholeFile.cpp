#include "document/WholeFile.h"

#include "platform/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavori {

namespace {
QString cannotOpen(const QString& systemText)
{
    return QStringLiteral("開けません（%1）").arg(readableReason(systemText));
}

QString cannotWrite(const QString& systemText)
{
    return QStringLiteral("書き込めません（%1）").arg(readableReason(systemText));
}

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
        out.error = cannotOpen(QStringLiteral("Is a directory"));
        return out;
    }
    const int fd = openWithoutWaiting(path);
    if (fd < 0) {
        out.error = cannotOpen(QString::fromLocal8Bit(std::strerror(errno)));
        return out;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.error = cannotOpen(file.errorString());
        return out;
    }
    // Read to the end, or to one byte past the limit: a device without end
    // (/dev/zero) is refused, not read into memory for ever.
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) {
            out.error =
                QStringLiteral("読み込めません（%1）").arg(readableReason(file.errorString()));
            break;
        }
        if (n == 0)
            break;
        out.bytes.append(chunk, n);
        if (out.bytes.size() > kMaxBytes) {
            out.error = QStringLiteral("%1 MiB を超えていて、このプログラムのファイルとしては"
                                       "大きすぎます")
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
        return cannotWrite(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return cannotWrite(why);
    }
    return {};
}

} // namespace tavori
