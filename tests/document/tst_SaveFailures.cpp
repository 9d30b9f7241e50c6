#include "document/CsvExchange.h"
#include "document/LabelFile.h"
#include "document/WholeFile.h"
#include "support/AsOrdinaryUser.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tavori;

namespace {

// Files may not grow past bytes while it lives: the kernel then fails a write
// part-way, as a full disk does, for any user.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

struct stat statOf(const QString& path)
{
    struct stat st
    {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Saves doc as path the way the command named by what does.
QString save(const QString& what, const LabelDocument& doc, const QString& path)
{
    try {
        if (what == QLatin1String("label")) {
            RunState state;
            state.strPath = QFileInfo(path).absolutePath() + QLatin1Char('/');
            state.strFileName = QFileInfo(path).fileName();
            SaveLabelFile(doc, state);
        } else {
            CsvExchange::exportFile(doc, path);
        }
    } catch (const ReadableError& e) {
        return e.message();
    }
    return {};
}

// The read end of a named pipe, open before anything writes to it. What is
// written stays in the pipe's buffer until taken.
class PipeReader
{
public:
    explicit PipeReader(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK))
    {
    }
    ~PipeReader() { ::close(m_fd); }
    QByteArray take()
    {
        QByteArray out;
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(m_fd, chunk, sizeof chunk)) > 0)
            out.append(chunk, n);
        return out;
    }

private:
    int m_fd;
};

} // namespace

class tst_SaveFailures : public QObject
{
    Q_OBJECT
    std::optional<QTemporaryDir> m_dir;

    QString path(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        QFile::setPermissions(m_dir->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_dir.reset();
    }

    // A write that fails part-way, be the new content smaller than a write
    // buffer or larger, fails the save with its reason and leaves the earlier
    // file byte for byte, with no temporary file beside it.
    void failedWriteKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        for (const char* what : {"label", "csv"}) {
            for (int oldSize : {2 * 1024, 40 * 1024}) {
                for (int newSize : {3 * 1024, 30 * 1024}) {
                    QTest::addRow("%s, %d KiB over %d KiB", what, newSize / 1024, oldSize / 1024)
                        << QString::fromLatin1(what) << oldSize << newSize;
                }
            }
        }
    }
    void failedWriteKeepsTheEarlierFile()
    {
        QFETCH(QString, what);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        const QString file = path(QStringLiteral("card.") + what);
        const QByteArray earlier = test::patternBytes(oldSize);
        QVERIFY(test::writeAll(file, earlier));

        QString message;
        {
            FileSizeLimit limit(1024);
            message = save(what, test::labelOfSize(newSize), file);
        }
        QVERIFY2(message.contains(QStringLiteral("書き込めません（ファイルが大きすぎます）")),
                 qPrintable(message));
        QVERIFY2(message.contains(file), qPrintable(message));
        QCOMPARE(test::readAll(file), earlier);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(file).fileName()});
    }

    // A pipe or a device named as the file is written directly and stays what
    // it is; a pipe that nobody reads is refused at once rather than waited for.
    void outputThatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty: written
        for (const char* what : {"label", "csv"}) {
            QTest::addRow("%s, pipe with a reader", what) << what << "pipe"
                                                          << "";
            QTest::addRow("%s, pipe without a reader", what)
                << what << "lonely pipe"
                << "読み出すプログラムのないパイプです";
            QTest::addRow("%s, null device", what) << what << "null"
                                                   << "";
            QTest::addRow("%s, full device", what) << what << "full"
                                                   << "ディスクの空き容量が足りません";
        }
    }
    void outputThatIsNoRegularFile()
    {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString node = path(QStringLiteral("out"));
        if (kind.endsWith(QLatin1String("pipe"))) {
            QCOMPARE(::mkfifo(QFile::encodeName(node).constData(), 0600), 0);
        } else if (::geteuid() == 0) {
            // A device node of the test's own, so that a fault could never
            // replace the system's.
            const dev_t device = kind == QLatin1String("null") ? makedev(1, 3) : makedev(1, 7);
            QCOMPARE(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, device), 0);
        } else {
            node = QStringLiteral("/dev/") + kind;
        }
        const struct stat before = statOf(node);

        const LabelDocument doc = test::labelOfSize(100);
        std::optional<PipeReader> reader;
        if (kind == QLatin1String("pipe"))
            reader.emplace(node);
        const QString message = save(what, doc, node);
        if (reason.isEmpty())
            QVERIFY2(message.isEmpty(), qPrintable(message));
        else
            QVERIFY2(message.contains(reason), qPrintable(message));
        if (reader) {
            const QByteArray got = reader->take();
            QVERIFY(got.contains("0123456789 track name"));
            QVERIFY(got.endsWith("\r\n"));
        }

        const struct stat after = statOf(node);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
                 kind.endsWith(QLatin1String("pipe")) || ::geteuid() == 0 ? 1 : 0);
    }

    // A folder the user may not write to, over a file the user may write: the
    // file is written in place, and a file the user may not write is refused.
    void folderThatTakesNoTemporaryFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("fileWritable");
        for (const char* what : {"label", "csv"}) {
            QTest::addRow("%s, writable file", what) << what << true;
            QTest::addRow("%s, read-only file", what) << what << false;
        }
    }
    void folderThatTakesNoTemporaryFile()
    {
        QFETCH(QString, what);
        QFETCH(bool, fileWritable);
        const QString file = path(QStringLiteral("card.") + what);
        const QByteArray earlier = test::patternBytes(40 * 1024);
        QVERIFY(test::writeAll(file, earlier));
        const QFile::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(file, fileWritable ? read | write : read));
        QVERIFY(QFile::setPermissions(m_dir->path(),
                                      read | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        const ino_t inode = statOf(file).st_ino;

        const LabelDocument doc = test::labelOfSize(3 * 1024);
        QString message;
        {
            test::AsOrdinaryUser user;
            if (!user.ok())
                TAVORI_SKIP("root could not step down to the user nobody");
            message = save(what, doc, file);
        }
        if (fileWritable) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QVERIFY(test::readAll(file).contains("0123456789 track name"));
            QVERIFY(test::readAll(file).size() < earlier.size());
            QVERIFY(test::readAll(file).endsWith("\r\n"));
            QCOMPARE(statOf(file).st_ino, inode);
        } else {
            QVERIFY2(message.contains(QStringLiteral("書き込めません")), qPrintable(message));
            QCOMPARE(test::readAll(file), earlier);
        }
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Only a name of an open file (/dev/stdout) is written where it stands; a
    // regular file elsewhere under /dev (a tmpfs in /dev/shm) is replaced whole.
    void regularFileUnderDev()
    {
        if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            TAVORI_SKIP("no writable /dev/shm here");
        QTemporaryDir shm(QStringLiteral("/dev/shm/tst_SaveFailures-XXXXXX"));
        QVERIFY(shm.isValid());
        const QString file = shm.filePath(QStringLiteral("card.cdb"));
        QVERIFY(test::writeAll(file, test::patternBytes(40 * 1024)));
        const QString room = path(QStringLiteral("room.cdb"));
        const LabelDocument doc = test::labelOfSize(3 * 1024);
        QVERIFY(save(QStringLiteral("label"), doc, room).isEmpty());
        QVERIFY(save(QStringLiteral("label"), doc, file).isEmpty());
        QCOMPARE(test::readAll(file), test::readAll(room));
    }

    // The same label written in place and atomically gives the same bytes.
    void inPlaceWritesWhatAnAtomicSaveWrites()
    {
        const QString file = path(QStringLiteral("card.cdb"));
        const QByteArray content = test::patternBytes(5000);
        QVERIFY(WholeFile::write(file, content).isEmpty());
        QCOMPARE(test::readAll(file), content);

        QVERIFY(test::writeAll(file, test::patternBytes(60 * 1024)));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadOther | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        {
            test::AsOrdinaryUser user;
            if (!user.ok())
                TAVORI_SKIP("root could not step down to the user nobody");
            QVERIFY(WholeFile::write(file, content).isEmpty());
            WholeFile::WriteOptions strict;
            strict.inPlaceWhenFolderRefuses = false;
            QVERIFY(!WholeFile::write(file, test::patternBytes(10), strict).isEmpty());
        }
        QCOMPARE(test::readAll(file), content);
    }
};

QTEST_GUILESS_MAIN(tst_SaveFailures)
#include "tst_SaveFailures.moc"
