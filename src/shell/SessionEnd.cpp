#include "shell/SessionEnd.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace tavori {

namespace {
int signalPipe[2] = {-1, -1};
// Ctrl-C and Ctrl-backslash in the terminal end the program as SIGTERM does, so that
// the label on screen is kept in the backup.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kSignalCount = int(std::size(kSignals));

extern "C" void onEndSignal(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

SessionEnd::SessionEnd(std::function<void()> end, QObject* parent)
    : QObject(parent), m_end(std::move(end))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::takeSignal);
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < kSignalCount; ++i) {
            // A signal the program was started with ignored (a background
            // job's SIGINT, nohup's SIGHUP) stays ignored.
            struct sigaction before = {};
            ::sigaction(kSignals[i], nullptr, &before);
            if (before.sa_handler == SIG_IGN)
                continue;
            m_taken[i] = true;
            ::sigaction(kSignals[i], &action, nullptr);
        }
    }
    // The desktop asks the program to save before the session ends; nothing
    // can be asked of the user then.
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] {
            if (!m_ended) {
                m_ended = true;
                m_end();
            }
        });
    }
}

SessionEnd::~SessionEnd()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < kSignalCount; ++i) {
        if (m_taken[i])
            ::signal(kSignals[i], SIG_DFL);
    }
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEnd::takeSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
    if (m_ended)
        return;
    m_ended = true;
    m_end();
}

} // namespace tavori
