// Times `tavori --pdf` for a full label of each side as a whole process, beside
// a bare QGuiApplication start and exit, so that the cost of the card itself
// can be told from the cost of starting Qt.
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "platform/FontCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace tavori;

namespace {
constexpr int kRuns = 15;

QString writeFullLabel(const QString& dir)
{
    LabelDocument doc;
    RunState state;
    NewDocument(doc, state);
    doc.strTitle = QStringLiteral("夏のアルバム 第一集\r\nSUMMER SONGS");
    doc.intTitleAlign = 1;
    QStringList tracks;
    for (int i = 1; i <= 20; ++i)
        tracks.append(
            QStringLiteral("%1. 曲その%1 ～ Track number %1").arg(i, 2, 10, QLatin1Char('0')));
    doc.strIndex = tracks.join(QStringLiteral("\r\n"));
    doc.intIndexAlign = 2;
    doc.strRear = QStringLiteral("夏のアルバム SUMMER SONGS");
    doc.intSealCount = 2;
    doc.lngTitleBackColor = 0xC0E0FF;
    doc.sngTitlePos = 2;
    state.strPath = dir + QLatin1Char('/');
    state.strFileName = QStringLiteral("full.cdb");
    SaveLabelFile(doc, state);
    return state.labelFilePath();
}

// Median wall time of a whole process, in milliseconds; -1 when it fails.
double timeProcess(const QString& program, const QStringList& arguments)
{
    std::vector<double> times;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (int i = 0; i < kRuns; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        p.start(program, arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return -1;
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        QGuiApplication app(argc, argv);
        return 0;
    }
    QCoreApplication app(argc, argv);
    FontCatalog::installSubstitutions();
    const QString tavori = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir(QCoreApplication::applicationDirPath())
                                          .filePath(QStringLiteral("../src/app/tavori"));
    if (!QFileInfo(tavori).isExecutable()) {
        std::fprintf(stderr, "usage: bench_pdf [path/to/tavori]\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString label = writeFullLabel(dir.path());
    const QString out = dir.filePath(QStringLiteral("out.pdf"));

    const double bare =
        timeProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
    const double front = timeProcess(tavori, {QStringLiteral("--pdf"), out, label});
    const double rear = timeProcess(tavori, {QStringLiteral("--pdf"), out, QStringLiteral("--side"),
                                             QStringLiteral("B"), label});
    if (bare < 0 || front < 0 || rear < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("median of %d runs, whole processes, offscreen\n", kRuns);
    std::printf("bare QGuiApplication start+exit  %8.1f ms\n", bare);
    std::printf("tavori --pdf front (side A)      %8.1f ms  %.2f x bare\n", front, front / bare);
    std::printf("tavori --pdf rear (side B)       %8.1f ms  %.2f x bare\n", rear, rear / bare);
    return 0;
}
