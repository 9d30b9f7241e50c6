#include "document/CsvExchange.h"
#include "document/LabelFile.h"
#include "shell/BatchModes.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <tuple>
#include <unistd.h>

using namespace tavori;

namespace {

const char kDiskFull[] = "ディスクの空き容量が足りません";

// A small tmpfs of the test's own, mounted in its folder: a real filesystem that
// runs full. Only root may mount one.
class SmallDisk
{
public:
    explicit SmallDisk(const QString& where) : m_path(where)
    {
        QDir().mkpath(where);
        m_mounted = ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0,
                            "size=512k,mode=0755") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }

    // Takes every free block, so that the next write finds none.
    void fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }
    void makeRoom() { QFile::remove(filePath(QStringLiteral("filler"))); }

    // The files on the disk other than the filler.
    QStringList files() const
    {
        QStringList names = QDir(m_path).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QString m_path;
    bool m_mounted = false;
};

struct Outcome
{
    bool failed = false;
    QString message;
};

} // namespace

// Every save of the program on a filesystem that is full: the label file, the
// backup, the CSV export, the PDF and the PNG of the batch modes. And the batch
// modes' outputs that are no regular file.
class tst_FullDisk : public QObject
{
    Q_OBJECT
    std::optional<QTemporaryDir> m_dir;

    // Saves doc as name on the disk the way what does.
    Outcome save(const QString& what, const LabelDocument& doc, const SmallDisk& disk,
                 const QString& name)
    {
        Outcome out;
        const QString file = disk.filePath(name);
        try {
            if (what == QLatin1String("label")) {
                RunState state;
                state.strPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
                state.strFileName = name;
                SaveLabelFile(doc, state);
            } else if (what == QLatin1String("backup")) {
                test::TestWindow w;
                w.doc = doc;
                w.state.strPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
                w.state.strFileName = QStringLiteral("mine.cdb");
                out.message = w.window.writeBackupLabelFile();
                out.failed = !out.message.isEmpty();
            } else if (what == QLatin1String("csv")) {
                CsvExchange::exportFile(doc, file);
            } else {
                const QString label = m_dir->filePath(QStringLiteral("label.cdb"));
                test::writeLabelFile(doc, m_dir->path(), QStringLiteral("label.cdb"));
                const test::ProcessResult r =
                    test::runTavori({QStringLiteral("--") + what, file, label});
                out.failed = r.exitCode != int(ExitDone);
                out.message = QString::fromUtf8(r.err);
                if (out.failed && r.exitCode != int(ExitFailed))
                    out.message += QStringLiteral(" (exit %1)").arg(r.exitCode);
            }
        } catch (const ReadableError& e) {
            out.failed = true;
            out.message = e.message();
        }
        return out;
    }

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    // A save that does not fit fails with the reason and keeps the earlier file
    // byte for byte, whether the old and the new content are smaller than a
    // write buffer or larger; once there is room the same save succeeds.
    void saveOntoAFullDisk_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("oldSize"); // 0: no earlier file
        QTest::addColumn<int>("newSize");
        const QList<int> oldSizes{0, 2 * 1024, 40 * 1024};
        for (const char* what : {"label", "backup", "csv"}) {
            const QString name = QLatin1String(what) == QLatin1String("backup")
                                     ? QStringLiteral("backup.cdb")
                                     : QStringLiteral("card.") + QLatin1String(what);
            for (int oldSize : oldSizes) {
                for (int newSize : {3 * 1024, 30 * 1024}) {
                    QTest::addRow("%s, %d KiB over %d KiB", what, newSize / 1024, oldSize / 1024)
                        << QString::fromLatin1(what) << name << oldSize << newSize;
                }
            }
        }
        // The card's PDF and PNG take what they take, some tens of KiB.
        for (const char* what : {"pdf", "png"}) {
            for (int oldSize : oldSizes) {
                QTest::addRow("%s over %d KiB", what, oldSize / 1024)
                    << QString::fromLatin1(what) << QStringLiteral("card.") + QLatin1String(what)
                    << oldSize << 3 * 1024;
            }
        }
    }
    void saveOntoAFullDisk()
    {
        QFETCH(QString, what);
        QFETCH(QString, name);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        SmallDisk disk(m_dir->filePath(QStringLiteral("disk")));
        if (!disk.mounted())
            TAVORI_SKIP("a small tmpfs can be mounted only as root; the full-disk saves are not tried");

        const QByteArray earlier = test::patternBytes(oldSize);
        if (oldSize > 0)
            QVERIFY(test::writeAll(disk.filePath(name), earlier));
        const QStringList before = disk.files();
        disk.fill();

        const LabelDocument doc = test::labelOfSize(newSize);
        const Outcome full = save(what, doc, disk, name);
        QVERIFY2(full.failed, "a save onto a full disk was reported as done");
        QVERIFY2(full.message.contains(QString::fromUtf8(kDiskFull)), qPrintable(full.message));
        QVERIFY2(full.message.contains(name), qPrintable(full.message));
        QCOMPARE(disk.files(), before);
        if (oldSize > 0)
            QCOMPARE(test::readAll(disk.filePath(name)), earlier);

        disk.makeRoom();
        const Outcome room = save(what, doc, disk, name);
        QVERIFY2(!room.failed, qPrintable(room.message));
        const QByteArray written = test::readAll(disk.filePath(name));
        QVERIFY(written.size() > (what == QLatin1String("csv") ? newSize / 2 : 1000));
        QCOMPARE(disk.files(), QStringList{name});
    }

    // "-" is standard output, which the batch modes write and check.
    void standardOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("pdf") << QStringList{"--pdf", "-"} << QByteArray("%PDF-");
        QTest::newRow("png") << QStringList{"--png", "-"} << QByteArray("\x89PNG\r\n");
        QTest::newRow("dump") << QStringList{"--dump"} << QByteArray("{\n  \"strTitle\"");
        QTest::newRow("pdf to /dev/stdout")
            << QStringList{"--pdf", "/dev/stdout"} << QByteArray("%PDF-");
    }
    void standardOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, head);
        const QString label = test::writeLabelFile(test::labelOfSize(1000), m_dir->path(),
                                                   QStringLiteral("label.cdb"));
        const QString out = m_dir->filePath(QStringLiteral("out"));
        test::ProcessResult r = test::runTavori(arguments + QStringList{label}, {}, out);
        QCOMPARE(r.exitCode, int(ExitDone));
        QVERIFY(test::readAll(out).startsWith(head));

        // Standard output on a full device: nothing was written, and the exit says so.
        r = test::runTavori(arguments + QStringList{label}, {}, QStringLiteral("/dev/full"));
        QCOMPARE(r.exitCode, int(ExitFailed));
        QVERIFY2(QString::fromUtf8(r.err).contains(QString::fromUtf8(kDiskFull)), r.err);
    }

    // A device named as the output is written directly and stays the device.
    void deviceAsOutput_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("pdf") << "--pdf";
        QTest::newRow("png") << "--png";
    }
    void deviceAsOutput()
    {
        QFETCH(QString, mode);
        const QString label = test::writeLabelFile(test::labelOfSize(1000), m_dir->path(),
                                                   QStringLiteral("label.cdb"));
        for (const auto& [name, device, status] :
             {std::tuple{"null", makedev(1, 3), int(ExitDone)},
              std::tuple{"full", makedev(1, 7), int(ExitFailed)}}) {
            QString node = QStringLiteral("/dev/") + QLatin1String(name);
            if (::geteuid() == 0) {
                // Nodes of the test's own: a fault must never replace the system's.
                node = m_dir->filePath(QLatin1String(name));
                QCOMPARE(::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, device), 0);
            }
            const test::ProcessResult r = test::runTavori({mode, node, label});
            QCOMPARE(r.exitCode, status);
            struct stat st
            {
            };
            QCOMPARE(::stat(QFile::encodeName(node).constData(), &st), 0);
            QVERIFY(S_ISCHR(st.st_mode));
            QCOMPARE(st.st_rdev, device);
        }
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 1); // the label alone
    }

    // A named pipe as the output streams the card through it, and stays a pipe.
    void pipeAsOutput_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("pdf") << "--pdf" << QByteArray("%PDF-");
        QTest::newRow("png") << "--png" << QByteArray("\x89PNG\r\n");
    }
    void pipeAsOutput()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, head);
        const QString label = test::writeLabelFile(test::labelOfSize(1000), m_dir->path(),
                                                   QStringLiteral("label.cdb"));
        const QString fifo = m_dir->filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(fd >= 0);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVORI_BINARY), {mode, fifo, label});
        QByteArray got;
        char chunk[65536];
        bool running = true;
        for (int rounds = 0; running && rounds < 12000; ++rounds) {
            running = !p.waitForFinished(0) && p.state() != QProcess::NotRunning;
            pollfd pfd{fd, POLLIN, 0};
            ::poll(&pfd, 1, 10);
            ssize_t n;
            while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
                got.append(chunk, n);
        }
        ::close(fd);
        p.waitForFinished();
        QCOMPARE(p.exitCode(), int(ExitDone));
        QVERIFY(got.startsWith(head));
        QVERIFY(got.size() > 10000);
        struct stat st
        {
        };
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
};

QTEST_MAIN(tst_FullDisk)
#include "tst_FullDisk.moc"
