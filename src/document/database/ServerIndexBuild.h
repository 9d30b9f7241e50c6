#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>

typedef struct pg_cancel PGcancel;

namespace tavori {

// Statements that make a server's indexes, run on a connection and a thread
// of their own so that the program goes on (and searches without them) while
// they run. It can be stopped: the server is asked to cancel the statement
// running, and the indexes are made on a later open.
class ServerIndexBuild
{
public:
    ServerIndexBuild(const QList<QPair<QString, QString>>& keywords, const QStringList& statements);
    ~ServerIndexBuild();
    ServerIndexBuild(const ServerIndexBuild&) = delete;
    ServerIndexBuild& operator=(const ServerIndexBuild&) = delete;

    // Waits up to waitMs for the end; whether it has ended.
    bool finished(int waitMs);
    // Whether every statement ran (only once finished).
    bool succeeded();
    void stop();

private:
    void run(const QList<QPair<QString, QString>>& keywords, const QStringList& statements);

    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_finished = false;
    bool m_succeeded = false;
    bool m_stopped = false;
    PGcancel* m_cancel = nullptr;
    std::thread m_thread;
};

} // namespace tavori
