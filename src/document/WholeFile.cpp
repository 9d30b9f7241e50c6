#include "document/WholeFile.h"

#include "document/EarlierContent.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavori {

namespace {
QString cannotOpen(const QString& systemText)
{
    return QStringLiteral("開けません（%1）").arg(readableReason(systemText));
}

QString cannotOpenBecause(int error)
{
    return QStringLiteral("開けません（%1）").arg(reasonOfError(error));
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
        out.error = cannotOpenBecause(EISDIR);
        return out;
    }
    const int fd = openWithoutWaiting(path);
    if (fd < 0) {
        out.error = cannotOpenBecause(errno);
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

namespace {
QString cannotWriteBecause(int error)
{
    return QStringLiteral("書き込めません（%1）").arg(reasonOfError(error));
}

// Writes all of bytes to fd, on through short writes and interrupts. A reader
// that has gone away is the failure EPIPE, not the signal that would end the
// program. Returns 0, or the errno of the failure.
int writeAll(int fd, const QByteArray& bytes)
{
    sigset_t pipeSignal;
    sigset_t before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);

    int error = 0;
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(left, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO; // a write that takes nothing would loop for ever
            break;
        }
        data += n;
        left -= n;
    }
    if (error == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now); // the signal of that write, now pending
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error;
}

// fsync, where the file can take one: pipes and terminals cannot, and need not.
int syncToDisk(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

// The rename of a save is on the disk only once its folder is.
void syncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int closeChecked(int fd, int error)
{
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        return errno;
    return error;
}

// Whether path stands for a file the process has open (/dev/stdout,
// /dev/fd/3, /proc/self/fd/1), through its links: the file behind it is to be
// written where it stands, not replaced by a new one of its name.
bool standsForOpenFile(const QString& path)
{
    static const QRegularExpression openFile(QStringLiteral("^/(proc/[^/]+|dev)/fd/[0-9]+$"));
    QString at = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 8; ++hops) {
        if (openFile.match(at).hasMatch())
            return true;
        const QFileInfo info(at);
        if (!info.isSymLink())
            return false;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            return false;
        at = QDir::cleanPath(QDir(info.absolutePath()).absoluteFilePath(target));
    }
    return false;
}

// A pipe, a device, or a name of an open file: such a path is written directly,
// never replaced by a file.
bool writtenDirectly(const QString& path, const struct stat* st)
{
    return (st && !S_ISREG(st->st_mode)) || standsForOpenFile(path);
}

// Appends, so that a file behind /dev/stdout keeps what the shell's ">>" left
// in it; for a pipe or a device it makes no difference.
QString writeDirectly(const QString& path, const QByteArray& bytes, bool waitForReader)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(name.constData(), flags | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO) {
        // A named pipe with no reader.
        if (!waitForReader)
            return QStringLiteral("書き込めません（読み出すプログラムのないパイプです）");
        fd = ::open(name.constData(), flags);
    }
    if (fd < 0)
        return cannotWriteBecause(errno);
    const int fdFlags = ::fcntl(fd, F_GETFL);
    if (fdFlags >= 0)
        ::fcntl(fd, F_SETFL, fdFlags & ~O_NONBLOCK);
    int error = writeAll(fd, bytes);
    if (error == 0)
        error = syncToDisk(fd);
    error = closeChecked(fd, error);
    return error ? cannotWriteBecause(error) : QString();
}

// Writes over the file itself, for a folder that cannot take a temporary file.
// The room for the new content is taken before the first byte of the old one is
// overwritten, so a full disk leaves the file as it was.
QString writeInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    // A file that may be written but not read is written all the same; what it
    // held cannot be kept then.
    const bool readable = fd >= 0;
    if (!readable)
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return cannotWriteBecause(errno);
    // What the file held is kept where a crash part-way cannot reach it, so
    // that a torn file can be put back at the next start.
    QByteArray earlier;
    QString record;
    if (readable) {
        QFile current;
        if (current.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            earlier = current.readAll();
            record = EarlierContent::keep(path, earlier, bytes);
        }
    }
    int error = 0;
    if (!bytes.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, bytes.size()) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        error = errno;
    bool started = false;
    if (error == 0) {
        started = true;
        error = ::lseek(fd, 0, SEEK_SET) == 0 ? writeAll(fd, bytes) : errno;
    }
    if (error == 0 && ::ftruncate(fd, bytes.size()) != 0)
        error = errno;
    if (error == 0)
        error = syncToDisk(fd);
    // A write that failed part-way gets the earlier content back.
    if (error != 0 && started && !record.isEmpty() && ::lseek(fd, 0, SEEK_SET) == 0 &&
        writeAll(fd, earlier) == 0 && ::ftruncate(fd, earlier.size()) == 0 && syncToDisk(fd) == 0)
        EarlierContent::drop(record);
    else if (error == 0)
        EarlierContent::drop(record);
    error = closeChecked(fd, error);
    return error ? cannotWriteBecause(error) : QString();
}

bool folderRefusesNewFiles(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::euidaccess(folder.constData(), W_OK | X_OK) != 0;
}
} // namespace

QString WholeFile::write(const QString& path, const QByteArray& bytes, WriteOptions options)
{
    struct stat st;
    const bool exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return cannotWriteBecause(EISDIR);
    if (writtenDirectly(path, exists ? &st : nullptr))
        return writeDirectly(path, bytes, options.waitForReader);

    if (exists && ::euidaccess(QFile::encodeName(path).constData(), W_OK) != 0)
        return cannotWriteBecause(errno);

    // Unbuffered, so that no byte waits in a buffer for a flush whose failure
    // commit() would not see.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (options.inPlaceWhenFolderRefuses && exists && folderRefusesNewFiles(path))
            return writeInPlace(path, bytes);
        return cannotWrite(file.errorString());
    }
    int error = writeAll(file.handle(), bytes);
    if (error == 0)
        error = syncToDisk(file.handle());
    if (error != 0) {
        file.cancelWriting();
        return cannotWriteBecause(error);
    }
    if (!file.commit())
        return cannotWrite(file.errorString());
    syncFolderOf(path);
    return {};
}

QString WholeFile::writeStandardOutput(const QByteArray& bytes)
{
    std::fflush(stdout);
    const int error = writeAll(STDOUT_FILENO, bytes);
    if (error != 0)
        return QStringLiteral("標準出力に書き込めません（%1）").arg(reasonOfError(error));
    return {};
}

} // namespace tavori
