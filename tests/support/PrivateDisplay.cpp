/*
 * Starts an Xvfb child process and learns from it, over a pipe, which display it took. The
 * constructor blocks until that number arrives or the wait fails, so the name can be used as soon
 * as the object exists. The destructor ends the child and reaps it.
 */
#include "support/PrivateDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavori::test {

PrivateDisplay::PrivateDisplay()
{
    int fds[2];
    if (pipe(fds) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Xvfb writes the number of the display it took to the descriptor it is
    // given once it accepts clients; that leaves no race between tests.
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "1280x1024x24", static_cast<char*>(nullptr));
        // Reached only when exec fails. Leaving closes the child's write end, so the parent reads
        // end of file at once; _exit skips the exit handlers copied from the test process.
        _exit(127);
    }
    // The parent must drop its own write end, or a child that dies would never show as end of file
    // and the loop below would sit out its timeout.
    close(fds[1]);
    if (m_pid < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        close(fds[0]);
        return;
    }
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    // The 20 seconds apply to each byte, not to the whole number. Bytes "99\n" end the loop and
    // give the name ":99".
    while (!number.endsWith('\n') && poll(&p, 1, 20000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1)
            break;
        number.append(c);
    }
    close(fds[0]);
    number = number.trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        return;
    }
    m_name = QLatin1Char(':') + QString::fromLatin1(number);
}

PrivateDisplay::~PrivateDisplay()
{
    if (m_pid > 0) {
        // The check above matters: kill with -1, the value after a failed fork, would signal every
        // process it may. Waiting afterwards leaves no zombie.
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

} // namespace tavori::test
