// Kills a process with SIGKILL while it writes a label file in place (its
// folder takes no temporary file) and counts the files left torn, and how many
// of those the copy kept beforehand puts back whole.
// Usage: bench_tornwrites [KILLS]   (260 unless told; as root it writes as nobody)
#include "document/EarlierContent.h"
#include "document/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavori;

namespace {
QByteArray content(char fill)
{
    QByteArray bytes(8 * 1024 * 1024, fill);
    for (qsizetype i = 0; i < bytes.size(); i += 64)
        bytes[i] = '\n';
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int kills = argc > 1 ? std::atoi(argv[1]) : 260;
    QTemporaryDir cache;
    QTemporaryDir dir;
    QFile::setPermissions(cache.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString file = dir.filePath(QStringLiteral("card.cdb"));
    const QByteArray a = content('a');
    const QByteArray b = content('b');
    QFile init(file);
    init.open(QIODevice::WriteOnly);
    init.write(a);
    init.close();
    QFile::setPermissions(file, QFile::Permissions(0x6666));
    // The folder takes no new file from the writer: the save writes in place.
    QFile::setPermissions(dir.path(), QFile::Permissions(0x5555));

    int wasA = 0;
    int wasB = 0;
    int torn = 0;
    int putBack = 0;
    int lost = 0;
    QRandomGenerator random(20261221);
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::geteuid() == 0) {
                const passwd* nobody = ::getpwnam("nobody");
                if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                    ::_exit(2);
            }
            for (int i = 0;; ++i) {
                const QString error = WholeFile::write(file, i % 2 ? a : b);
                if (!error.isEmpty()) {
                    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
                    ::_exit(3);
                }
            }
        }
        ::usleep(useconds_t(5000 + random.bounded(1500000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const QByteArray now = WholeFile::read(file).bytes;
        wasA += now == a ? 1 : 0;
        wasB += now == b ? 1 : 0;
        if (now == a || now == b) {
            EarlierContent::torn(); // drops what a whole file no longer needs
            continue;
        }
        ++torn;
        const QList<EarlierContent::Kept> found = EarlierContent::torn();
        if (found.size() == 1 && EarlierContent::restore(found.first()).isEmpty()) {
            const QByteArray back = WholeFile::read(file).bytes;
            if (back == a || back == b) {
                ++putBack;
                continue;
            }
        }
        ++lost;
        // Start the next round from a whole file.
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
        WholeFile::write(file, a);
        QFile::setPermissions(file, QFile::Permissions(0x6666));
        QFile::setPermissions(dir.path(), QFile::Permissions(0x5555));
    }
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    std::printf("kills %d: whole %d (earlier content %d, new %d), torn %d, put back whole %d, "
                "left torn %d\n",
                kills, wasA + wasB, wasA, wasB, torn, putBack, lost);
    return 0;
}
