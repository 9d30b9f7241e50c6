// Times `tavori --pdf` as a whole process for the cards people print, beside
// the floor (floor_pdf: a bare Qt process writing a one-line PDF), all in one
// run and taken in turns, so that a loaded machine slows every case alike.
// Prints the median wall time and CPU time (user and system), their ratios to
// the floor's, the PDF's size and the process's peak memory.
//
// --png and --dump of the full front card are timed in the same turns.
//
//   bench_pdf [--runs N] [TAVORI [EARLIER_TAVORI]]
//
// With a second program the same cases run for it too, in the same turns.
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "platform/FontCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Read again at each spawn, so a child sees the variables that main sets with qputenv.
extern char** environ;

using namespace tavori;

namespace {

// One label file to print. The name becomes the file's name, so it must be unique; the side is
// handed to the program as --side.
struct Label
{
    const char* name;
    int indexLines;
    QString picture;
    QString side = QStringLiteral("A");
};

QString writeLabel(const QString& dir, const Label& label)
{
    LabelDocument doc;
    RunState state;
    // Fills in the defaults first; the values set below would be overwritten if it came later.
    NewDocument(doc, state);
    doc.strTitle = QStringLiteral("夏のアルバム 第一集\r\nSUMMER SONGS");
    doc.intTitleAlign = 1;
    QStringList tracks;
    for (int i = 1; i <= label.indexLines; ++i)
        tracks.append(
            QStringLiteral("%1. 曲その%1 ～ Track number %1").arg(i, 2, 10, QLatin1Char('0')));
    // With 0 lines this is an empty index. Since the rest of the card is the same, labels
    // differing only in line count show the cost of the index alone.
    doc.strIndex = tracks.join(QStringLiteral("\r\n"));
    doc.intIndexAlign = 2;
    doc.strRear = QStringLiteral("夏のアルバム SUMMER SONGS");
    doc.intSealCount = 2;
    doc.lngTitleBackColor = 0xC0E0FF;
    doc.sngTitlePos = 2;
    doc.strPicture = label.picture;
    state.strPath = dir + QLatin1Char('/');
    state.strFileName = QString::fromLatin1(label.name) + QStringLiteral(".cdb");
    SaveLabelFile(doc, state);
    return state.labelFilePath();
}

// A 4000 x 3000 photograph as a camera writes it: smooth light with grain.
bool writePhoto(const QString& path)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    // The fixed seed gives the same grain, and so the same picture, in every run of the benchmark.
    QRandomGenerator grain(14);
    for (int y = 0; y < photo.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            // From -24 to 23. One value serves all three channels of a pixel, so the grain changes
            // brightness and not colour.
            const int n = int(grain.bounded(48)) - 24;
            const auto c = [n](int v) { return std::clamp(v + n, 0, 255); };
            // Red grows from left to right and green from top to bottom. Blue stays between 82 and
            // 190 before the grain; the clamp keeps the sums within 0 to 255.
            line[x] = qRgb(c(x * 255 / 4000), c(y * 255 / 3000), c(128 + (x - y) / 64));
        }
    }
    return photo.save(path, "JPEG", 90);
}

// A default Run means failure: ms is -1, which no measured time can be, and callers test for ms
// below 0.
struct Run
{
    double ms = -1;
    double cpuMs = 0;
    long maxRssKb = 0;
};

// One whole process, timed from spawn to exit; ms stays -1 when it fails.
Run runOnce(const std::vector<QByteArray>& command)
{
    std::vector<char*> argv;
    // The pointers lead into the caller's byte arrays, which stay alive during the call. The cast
    // is needed only because posix_spawn takes non-const pointers; it does not write through them.
    for (const QByteArray& a : command)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Keeps what the child prints, such as the output of --dump, out of the table. Its error
    // output still shows.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Does not search PATH, so the first word of a command has to be a path to the program.
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    // Gives the usage of this one child. The totals for all children so far would mix the cases
    // and carry the largest peak over to later ones.
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    Run r;
    // The nanosecond part may be negative and still comes out right: from 1.9 s to 2.1 s it is
    // 1000 - 800 = 200 ms.
    r.ms = double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
    r.maxRssKb = usage.ru_maxrss;
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return r;
}

// One row of the table: the command to run, the file it writes and the figures gathered over the
// runs. The first three members are filled by position in main, so their order matters.
struct Case
{
    QString title;
    std::vector<QByteArray> command;
    QString output;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long maxRssKb = 0;
    qint64 bytes = 0;
    bool failed = false;

    // Takes a copy, so sorting leaves the recorded order alone. Of 15 values it gives the eighth;
    // of an even number, the upper of the middle two; of none, -1.
    static double medianOf(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    double median() const { return medianOf(ms); }
    double cpuMedian() const { return medianOf(cpuMs); }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FontCatalog::installSubstitutions();
    QStringList args = app.arguments().mid(1);
    // The role this program plays when it starts itself as a child, further down, to make the
    // photograph.
    if (args.size() == 2 && args.first() == QLatin1String("--photo"))
        return writePhoto(args.at(1)) ? 0 : 1;
    int runs = 15;
    if (args.size() >= 2 && args.first() == QLatin1String("--runs")) {
        // Text that is not a number reads as 0 and so becomes one run.
        runs = std::max(1, args.at(1).toInt());
        args = args.mid(2);
    }
    const QString binDir = QCoreApplication::applicationDirPath();
    QStringList programs = args;
    if (programs.isEmpty())
        programs << QDir(binDir).filePath(QStringLiteral("../src/app/tavori"));
    const QString floor = QDir(binDir).filePath(QStringLiteral("floor_pdf"));
    // Checks every program, the floor included, before any work, so that a wrong path ends here
    // and not as failed runs in the table.
    for (const QString& p : programs + QStringList{floor}) {
        if (!QFileInfo(p).isExecutable()) {
            std::fprintf(stderr,
                         "usage: bench_pdf [--runs N] [TAVORI [EARLIER_TAVORI]]\n"
                         "(%s is not a program)\n",
                         qPrintable(p));
            return 2;
        }
    }

    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The children inherit both settings, so they need no display and keep their runtime files in
    // the temporary folder.
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    // A child makes the photograph: a process inherits the peak memory of the
    // one that started it, and this one must stay small for the figures.
    const QString photo = QDir(dir.path()).filePath(QStringLiteral("photo.jpg"));
    if (runOnce(
            {QCoreApplication::applicationFilePath().toLocal8Bit(), "--photo", photo.toLocal8Bit()})
            .ms < 0) {
        std::fprintf(stderr, "the photograph could not be written\n");
        return 1;
    }
    const std::vector<Label> labels = {
        {"front", 15, QStringLiteral("default.bmp")},
        {"rear", 15, QStringLiteral("default.bmp"), QStringLiteral("B")},
        {"index0", 0, QStringLiteral("default.bmp")},
        {"index99", 99, QStringLiteral("default.bmp")},
        {"index999", 999, QStringLiteral("default.bmp")},
        {"photo", 15, photo},
    };
    // Matched to labels by position, so a label added or moved there needs the same change here.
    // The third and fifth places also matter to the index ratio below.
    const QStringList titles = {
        QStringLiteral("full front card, 15-line index"),
        QStringLiteral("full rear card, 15-line index"),
        QStringLiteral("front card, 0-line index"),
        QStringLiteral("front card, 99-line index"),
        QStringLiteral("front card, 999-line index"),
        QStringLiteral("front card, 4000x3000 JPEG picture"),
    };

    std::vector<Case> cases;
    const auto outPath = [&](const QString& stem) {
        return QDir(dir.path()).filePath(stem + QStringLiteral(".pdf"));
    };
    // Has to stay the first case, because the ratios take the floor's medians from the front of
    // the list.
    cases.push_back({QStringLiteral("floor: bare Qt, one-line PDF"),
                     {floor.toLocal8Bit(), outPath(QStringLiteral("floor")).toLocal8Bit()},
                     outPath(QStringLiteral("floor"))});
    QStringList files;
    // Written once, so that both programs read the very same files.
    for (const Label& label : labels)
        files.append(writeLabel(dir.path(), label));
    std::vector<std::pair<size_t, size_t>> zeroAndMany; // for each program
    for (int p = 0; p < programs.size(); ++p) {
        const QString who = programs.size() == 1 ? QString()
                            : p == 0             ? QStringLiteral("now: ")
                                                 : QStringLiteral("earlier: ");
        const QByteArray program = programs[p].toLocal8Bit();
        for (size_t i = 0; i < labels.size(); ++i) {
            // Position 2 is the 0-line index, about to be added at cases.size(), and the 999-line
            // one follows two places later. For the first program, after the floor and two cards,
            // that gives 3 and 5.
            if (i == 2)
                zeroAndMany.push_back({cases.size(), cases.size() + 2});
            // The program's number is part of the name, so the two programs do not write over each
            // other's files.
            const QString out = outPath(QStringLiteral("%1-%2").arg(p).arg(i));
            cases.push_back({who + titles[int(i)],
                             {program, "--pdf", out.toLocal8Bit(), "--side",
                              labels[i].side.toLocal8Bit(), files[int(i)].toLocal8Bit()},
                             out});
        }
        // The other batch modes, on the full front card.
        const QString png = QDir(dir.path()).filePath(QStringLiteral("%1.png").arg(p));
        cases.push_back({who + QStringLiteral("--png, full front card"),
                         {program, "--png", png.toLocal8Bit(), files.first().toLocal8Bit()},
                         png});
        // The dump goes to standard output, which is discarded, so there is no file to measure and
        // the size shows as 0.
        cases.push_back({who + QStringLiteral("--dump, full front card"),
                         {program, "--dump", files.first().toLocal8Bit()},
                         QString()});
    }

    // Each round runs every case once before the next round starts, which spreads a passing load
    // over all of them.
    for (int r = 0; r < runs; ++r) {
        for (Case& c : cases) {
            const Run run = runOnce(c.command);
            if (run.ms < 0) {
                // One failed run is enough to replace the row's figures with a note, though the
                // case is still tried in later rounds.
                c.failed = true;
                continue;
            }
            c.ms.push_back(run.ms);
            c.cpuMs.push_back(run.cpuMs);
            c.maxRssKb = std::max(c.maxRssKb, run.maxRssKb);
        }
    }
    // Each run writes to the same path, so this is the size left by the last one.
    for (Case& c : cases)
        c.bytes = QFileInfo(c.output).size();

    const double floorMs = cases.front().median();
    const double floorCpuMs = cases.front().cpuMedian();
    std::printf("tavori's batch modes as whole processes, offscreen; median of %d runs taken in "
                "turns\n",
                runs);
    std::printf("%-46s %9s %8s %9s %8s %10s %9s\n", "", "median ms", "x floor", "CPU ms", "x floor",
                "out bytes", "peak MB");
    for (const Case& c : cases) {
        if (c.failed) {
            std::printf("%-46s   (a run failed)\n", qPrintable(c.title));
            continue;
        }
        std::printf("%-46s %9.1f %8.2f %9.1f %8.2f %10lld %9.1f\n", qPrintable(c.title), c.median(),
                    c.median() / floorMs, c.cpuMedian(), c.cpuMedian() / floorCpuMs, c.bytes,
                    double(c.maxRssKb) / 1024.0);
    }
    // Compares the 999-line and 0-line medians within each program, so the floor does not enter
    // into this ratio.
    for (int p = 0; p < programs.size(); ++p) {
        const Case& zero = cases[zeroAndMany[size_t(p)].first];
        const Case& many = cases[zeroAndMany[size_t(p)].second];
        std::printf("%s999-line index / 0-line index: %.2f\n",
                    programs.size() > 1 ? (p == 0 ? "now: " : "earlier: ") : "",
                    many.median() / zero.median());
    }
    return 0;
}
