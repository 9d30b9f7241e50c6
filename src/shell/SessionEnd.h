#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tavori {

// Ends the program when it is told to from outside: SIGTERM, SIGHUP (the
// terminal it was started from went away), SIGINT and SIGQUIT (Ctrl-C and Ctrl-backslash
// in that terminal) and the desktop session ending. A signal that was ignored
// when the program started stays ignored.
// None of these can wait for a question, so `end` runs at once; it writes the
// backup as leaving does. The signals are taken on the event loop through a
// pipe, since a signal handler may do almost nothing itself. One at a time.
class SessionEnd : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(std::function<void()> end, QObject* parent = nullptr);
    ~SessionEnd() override;

private:
    void takeSignal();

    std::function<void()> m_end;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ended = false;
    bool m_taken[4] = {}; // which of the signals have our handler
};

} // namespace tavori
