/*
 * Mounts a size-limited tmpfs and uses one growing file, "filler", to exhaust it. Deleting that
 * file gives the space back.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tavori::test {

SmallDisk::SmallDisk(const QString& where, int kilobytes) : m_path(where)
{
    QDir().mkpath(where);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    m_mounted = ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0,
                        options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts even while a file there is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void SmallDisk::fill(int leaveBlocks)
{
    const QByteArray name = QFile::encodeName(filePath(QStringLiteral("filler")));
    // O_APPEND makes a repeated fill() carry on after an existing filler.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Single bytes use up whatever was left when a whole block no longer fitted.
    while (::write(fd, block.constData(), 1) > 0) {
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Cutting the file's end frees the blocks: with leaveBlocks 2, a filler of 65536 bytes shrinks
    // to 57344. The lower bound of 0 covers a filler smaller than the room asked for.
    if (leaveBlocks > 0 &&
        ::ftruncate(fd, std::max<off_t>(0, size - off_t(leaveBlocks) * 4096)) != 0)
        qWarning("cannot make room on the small disk");
    ::close(fd);
}

void SmallDisk::makeRoom()
{
    QFile::remove(filePath(QStringLiteral("filler")));
}

} // namespace tavori::test
