// Time of one ShowSide for a label with a 99-line index, front and rear: the
// draw alone (elements placed, picture loaded from default.bmp), and the draw
// followed by painting the client area.
#include "shell/BatchSession.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavori;

namespace {
// Times of one measured series, all in milliseconds per call.
struct Figures
{
    double median;
    double mean;
    double best;
};

// Times f once per run and reduces the series to its figures. runs must be at least 1, because the
// median and the best read elements of the vector and the mean divides by its size; main clamps
// the count before it gets here.
template <typename F> Figures measure(int runs, F&& f)
{
    std::vector<double> ms;
    ms.reserve(std::size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // Ascending order puts the best time at the front and the median in the middle. An even count
    // takes the upper of the two middle values: 200 runs read index 100, the 101st smallest.
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    return {ms[ms.size() / 2], sum / double(ms.size()), ms.front()};
}
} // namespace

int main(int argc, char** argv)
{
    // The platform is picked when QApplication is constructed, so the variable has to be set
    // before that. A value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which the clamp turns into a single run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    BatchSession session;
    session.open(QString(), QStringLiteral("A"));
    LabelDocument& doc = session.doc();
    QStringList lines;
    // One arg call fills all three %1 places of a line with the same number.
    for (int i = 1; i <= 99; ++i)
        lines << QStringLiteral("%1. 曲名 その%1 — Track number %1").arg(i);
    doc.strIndex = lines.join(QStringLiteral("\r\n"));
    doc.strTitle = QStringLiteral("真夜中のドライブ\r\nMidnight Drive");
    doc.intTitleAlign = 1;
    doc.strRear = QStringLiteral("真夜中のドライブ / Midnight Drive");
    doc.intSealCount = 2;
    doc.sngTitlePos = 3;

    std::printf("ShowSide, 99-line index, %d runs (ms per call)\n", runs);
    std::printf("%-28s %9s %9s %9s\n", "", "median", "mean", "best");
    for (const char* side : {"A", "B"}) {
        session.state().strSide = QString::fromLatin1(side);
        session.ShowSide(); // warm the font and picture caches
        const Figures draw = measure(runs, [&] { session.ShowSide(); });
        // Each paint run includes a ShowSide of its own, so the painting alone costs roughly the
        // difference between the two printed rows.
        const Figures paint = measure(runs, [&] {
            session.ShowSide();
            session.clientArea();
        });
        const char* name = side[0] == 'A' ? "front" : "rear";
        std::printf("%-28s %9.3f %9.3f %9.3f\n", (std::string(name) + " ShowSide").c_str(),
                    draw.median, draw.mean, draw.best);
        std::printf("%-28s %9.3f %9.3f %9.3f\n", (std::string(name) + " ShowSide + paint").c_str(),
                    paint.median, paint.mean, paint.best);
    }
    if (!session.messages().shown.isEmpty())
        std::printf("(%d messages were shown)\n", int(session.messages().shown.size()));
    return 0;
}
