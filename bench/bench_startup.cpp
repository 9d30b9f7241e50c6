// Start-up of the window: from the moment the process is started to the end of
// the first paint of the drawn card, the program as `tavori FILE` runs it.
// Each run is a process of its own (this program, started again as --child);
// the figure is the median of the runs.
//
//   bench_startup [--runs N] [LABEL.cdb [EARLIER_BENCH_STARTUP]]
//
// With the bench_startup of an earlier build, its starts are taken in turns
// with these, so that a loaded machine slows both alike.
#include "platform/DesktopTranslation.h"
#include "platform/FontCatalog.h"
#include "shell/BatchModes.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace tavori;

namespace {
double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Ends the run once the client area has painted the card that the first
// ShowSide drew (its caption names the side), and writes when that was.
class FirstCard : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || watched->objectName() != QLatin1String("client"))
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->windowTitle().contains(QStringLiteral("表面")))
            return false;
        watched->removeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
        // After the paint itself has run.
        QMetaObject::invokeMethod(
            this,
            [] {
                std::printf("%.3f\n", nowMs());
                std::fflush(stdout);
                // The first paint may come inside a loop of the start-up steps,
                // before the window's own loop runs, where a quit would be
                // lost: the quit is asked again until the window's loop ends.
                auto* again = new QTimer(QCoreApplication::instance());
                QObject::connect(again, &QTimer::timeout, [] { QCoreApplication::exit(0); });
                again->start(0);
            },
            Qt::QueuedConnection);
        return false;
    }
};

// One start, in milliseconds from spawn to the first card; -1 on failure.
double startOnce(const char* self, const char* label)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(self), const_cast<char*>("--child")};
    if (label)
        argv.push_back(const_cast<char*>(label));
    argv.push_back(nullptr);
    const double start = nowMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char buffer[64] = {};
    const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atof(buffer) - start;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("TAVORI"));
        QApplication::setApplicationVersion(QStringLiteral("2.2"));
        FontCatalog::installSubstitutions();
        installDesktopTranslation();
        FirstCard watch;
        app.installEventFilter(&watch);
        return runWindow(argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    int runs = 21;
    int first = 1;
    if (argc >= 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    const char* label = first < argc ? argv[first] : nullptr;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char runtime[] = "/tmp/bench_startup.XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);

    // The runs keep their state and cache apart from the user's: a run ended
    // by the bench leaves the mark of an unfinished run, which the next start
    // of the real program would take for a crash.
    char home[] = "/tmp/bench_startup_home.XXXXXX";
    const bool ownHome = mkdtemp(home) != nullptr;
    if (ownHome) {
        setenv("XDG_STATE_HOME", (std::string(home) + "/state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (std::string(home) + "/cache").c_str(), 1);
    }

    std::vector<const char*> programs{argv[0]};
    if (first + 1 < argc)
        programs.push_back(argv[first + 1]);
    std::vector<std::vector<double>> ms(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t p = 0; p < programs.size(); ++p) {
            const double t = startOnce(programs[p], label);
            if (t < 0) {
                std::fprintf(stderr, "a start of %s failed\n", programs[p]);
                return 1;
            }
            ms[p].push_back(t);
        }
    }
    if (std::strcmp(std::getenv("XDG_RUNTIME_DIR"), runtime) == 0)
        rmdir(runtime);
    if (ownHome)
        std::filesystem::remove_all(home);
    std::printf("start-up to the first drawn card (%s, platform %s), %d runs taken in turns\n",
                label ? label : "new label", std::getenv("QT_QPA_PLATFORM"), runs);
    for (size_t p = 0; p < programs.size(); ++p) {
        std::sort(ms[p].begin(), ms[p].end());
        std::printf("%-8s median %.1f ms, best %.1f ms, worst %.1f ms\n",
                    p == 0 ? "now" : "earlier", ms[p][ms[p].size() / 2], ms[p].front(),
                    ms[p].back());
    }
    return 0;
}
