// Saves onto a small tmpfs filled to a given free space, over every write path
// of the program (label file, backup, CSV, PDF, PNG), and counts how each save
// ended: written whole, or refused with the earlier file kept as it was. The
// other two endings are faults: reported as done but not written whole, or
// refused with the earlier file changed or a temporary file left. Run as root
// (it mounts the tmpfs); prints one line per write path.
#include "document/CsvExchange.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "render/PreviewPicture.h"
#include "shell/BackupLabelFile.h"
#include "shell/BatchOutput.h"
#include "shell/BatchSession.h"
#include "shell/PdfMode.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

using namespace tavori;

namespace {

// Each trial adds one to trials and one to just one of the other four counts, so those four add up
// to trials.
struct Tally
{
    int trials = 0;
    int written = 0;
    int refusedKept = 0;
    int lies = 0;    // reported as done, not written whole
    int damaged = 0; // refused, but the earlier file changed or a file was left
};

// A file that is missing or cannot be opened reads as empty, so the bytes alone do not tell it
// from an empty file. The check of a refused save therefore lists the folder as well.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Leaves free bytes (whole pages) on the disk: fills it, then gives back free.
void leaveFree(const QString& disk, qint64 free)
{
    const QString filler = disk + QStringLiteral("/filler");
    QFile::remove(filler);
    const int fd = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT, 0600);
    const QByteArray block(4096, 'f');
    // Writes until the disk takes no more; the end of the filler is then cut off. tmpfs hands out
    // whole pages: with pages of 4096 bytes, cutting 8192 frees two, but cutting 2048 leaves the
    // last page half used and frees none.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // A filler no larger than free is cut to nothing, which keeps the new length from going
    // negative.
    if (::ftruncate(fd, size > free ? size - free : 0) != 0)
        std::perror("ftruncate");
    ::close(fd);
}

LabelDocument labelOfSize(int bytes)
{
    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    const QString track = QStringLiteral("0123456789 track ");
    // track has 17 characters. 30000 bytes give 30000 / 60 / 17 = 29 repeats, so 60 lines of 495
    // characters with the line break, 29,700 in all. 1000 bytes would give no repeat and are
    // raised to one, 1,140 characters. The size asked for is thus met roughly.
    const int perLine = qMax(1, bytes / 60 / int(track.size()));
    doc.strIndex = (track.repeated(perLine) + QStringLiteral("\r\n")).repeated(60);
    return doc;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which chooses its platform at that point. No
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m") != 0) {
        std::perror("mount (run as root)");
        return 1;
    }

    // 0 stands for no earlier file. The sizes include 16,384 and one byte to either side of it.
    const QList<int> oldSizes{0, 1000, 4096, 12153, 16383, 16384, 16385, 40000};
    const QList<int> newSizes{1000, 4096, 12153, 16383, 16385, 30000};
    const QList<qint64> frees{0, 2048, 4096, 8192, 16384, 32768, 65536};

    BatchSession session;
    PreviewPicture picture;

    // Each save: the new content's bytes when they can be known beforehand
    // (empty for the PDF and PNG, which are checked by their form), and the call.
    using Save = std::function<QString(const LabelDocument&, const QString& file)>;
    // A save returns an empty text when it reports success and its message otherwise. A
    // ReadableError is turned into that message, so the loop below can judge the write paths
    // alike.
    const QList<std::pair<const char*, Save>> paths{
        {"label",
         [](const LabelDocument& doc, const QString& file) {
             RunState state;
             state.strPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
             state.strFileName = QFileInfo(file).fileName();
             try {
                 SaveLabelFile(doc, state);
             } catch (const ReadableError& e) {
                 return e.message();
             }
             return QString();
         }},
        {"backup",
         [&](const LabelDocument& doc, const QString& file) {
             session.doc() = doc;
             session.state().strPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
             return writeBackupLabelFile(session.doc(), session.state());
         }},
        {"csv",
         [](const LabelDocument& doc, const QString& file) {
             try {
                 CsvExchange::exportFile(doc, file);
             } catch (const ReadableError& e) {
                 return e.message();
             }
             return QString();
         }},
        {"pdf",
         [&](const LabelDocument& doc, const QString& file) {
             RunState state;
             try {
                 printCardPdf(doc, state, picture, file);
             } catch (const ReadableError& e) {
                 return e.message();
             }
             return QString();
         }},
        {"png",
         [&](const LabelDocument&, const QString& file) {
             // The picture is encoded in memory first, so in this path writeBatchOutput is the
             // step that meets the full disk.
             QByteArray bytes;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly);
             session.clientArea().save(&buffer, "png");
             return writeBatchOutput(file, bytes);
         }},
    };

    std::printf("%-7s %7s %8s %13s %5s %8s\n", "path", "trials", "written", "refused+kept", "lies",
                "damaged");
    for (const auto& [name, save] : paths) {
        // True for the paths whose bytes must match exactly. They run over all the new sizes, 8 x
        // 6 x 7 = 336 trials each; PDF and PNG run with a single size, 8 x 7 = 56 trials.
        const bool label = QLatin1String(name) != QLatin1String("pdf") &&
                           QLatin1String(name) != QLatin1String("png");
        // The backup call is handed the folder but no file name, so the name to read back is fixed
        // here.
        const QString file = disk + QLatin1Char('/') +
                             (QLatin1String(name) == QLatin1String("backup")
                                  ? QStringLiteral("backup.cdb")
                                  : QStringLiteral("card.") + QLatin1String(name));
        Tally t;
        for (int oldSize : oldSizes) {
            for (int newSize : label ? newSizes : QList<int>{0}) {
                const LabelDocument doc = labelOfSize(newSize ? newSize : 1000);
                // What the save writes when it has room.
                QTemporaryDir room;
                // The reference copy goes to an ordinary temporary folder, outside the small disk,
                // under the same file name.
                const QString roomFile = room.filePath(QFileInfo(file).fileName());
                const QString expectedError = save(doc, roomFile);
                const QByteArray expected = readAll(roomFile);
                for (qint64 free : frees) {
                    // Hidden files are listed too, so both the old filler and a leftover with a
                    // hidden name are removed before the next trial.
                    for (const QString& name : QDir(disk).entryList(QDir::Files | QDir::Hidden))
                        QFile::remove(disk + QLatin1Char('/') + name);
                    const QByteArray earlier(oldSize, 'e');
                    if (oldSize > 0)
                        writeAll(file, earlier);
                    // The earlier file has to be there before the disk is filled: it might not fit
                    // afterwards, and free means the room left beside it.
                    leaveFree(disk, free);
                    const QString error = save(doc, file);
                    const QByteArray now = readAll(file);
                    QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
                    left.removeAll(QStringLiteral("filler"));
                    // PDF and PNG are compared by length and by their first 8 and last 16 bytes,
                    // so a file cut short fails but other differences inside it do not count.
                    const bool whole = label ? now == expected
                                             : now.size() == expected.size() &&
                                                   now.left(8) == expected.left(8) &&
                                                   now.right(16) == expected.right(16);
                    ++t.trials;
                    // No error text means the save claims to be done; it counts as written if the
                    // content is whole and the reference save reported no error either. A refusal
                    // counts as kept if the earlier bytes are unchanged and no other file is there
                    // or, without an earlier file, if nothing was left, not even an empty file.
                    if (error.isEmpty()) {
                        whole&& expectedError.isEmpty() ? ++t.written : ++t.lies;
                    } else if ((oldSize > 0 ? now == earlier &&
                                                  left == QStringList{QFileInfo(file).fileName()}
                                            : left.isEmpty())) {
                        ++t.refusedKept;
                    } else {
                        if (qEnvironmentVariableIsSet("TAVORI_BENCH_VERBOSE"))
                            std::fprintf(stderr,
                                         "%s old %d new %d free %lld: %s; %lld bytes, left %s\n",
                                         name, oldSize, newSize, free, qPrintable(error),
                                         qint64(now.size()), qPrintable(left.join(u' ')));
                        ++t.damaged;
                    }
                }
            }
        }
        std::printf("%-7s %7d %8d %13d %5d %8d\n", name, t.trials, t.written, t.refusedKept, t.lies,
                    t.damaged);
    }
    ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    return 0;
}
