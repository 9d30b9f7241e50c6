/*
 * Runs a list of SQL statements in order on a separate thread with its own libpq connection. The
 * owner polls finished(), then reads succeeded(), and may call stop() at any time before
 * destruction. The flags and the cancel handle are shared between the threads under one mutex,
 * which is not held while a statement runs.
 */
#include "document/database/ServerIndexBuild.h"

#include "document/database/ServerKeywords.h"

#include <libpq-fe.h>
#include <vector>

namespace tavori {

ServerIndexBuild::ServerIndexBuild(const QList<QPair<QString, QString>>& keywords,
                                   const QStringList& statements)
    : m_thread([this, keywords, statements] { run(keywords, statements); })
{
}

ServerIndexBuild::~ServerIndexBuild()
{
    stop();
    m_thread.join();
}

void ServerIndexBuild::run(const QList<QPair<QString, QString>>& keywords,
                           const QStringList& statements)
{
    ServerKeywords connection;
    for (const auto& [key, value] : keywords)
        connection.add(key.toUtf8(), value.toUtf8());
    PGconn* c = PQconnectdbParams(connection.keys(), connection.values(), 0);
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        std::lock_guard lock(m_mutex);
        m_cancel = PQgetCancel(c);
        // Catches a stop() that came while connecting, when there was no handle to cancel with.
        ok = !m_stopped;
    }
    for (const QString& sql : statements) {
        if (!ok)
            break;
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        std::lock_guard lock(m_mutex);
        // A stop between two statements has nothing to cancel; the flag ends the loop instead.
        ok = ok && !m_stopped;
    }
    {
        // Freed under the lock, so stop() cannot be using the handle.
        std::lock_guard lock(m_mutex);
        if (m_cancel)
            PQfreeCancel(m_cancel);
        m_cancel = nullptr;
    }
    PQfinish(c);
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_succeeded = ok;
    m_ended.notify_all();
}

bool ServerIndexBuild::finished(int waitMs)
{
    std::unique_lock lock(m_mutex);
    m_ended.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_finished; });
    return m_finished;
}

bool ServerIndexBuild::succeeded()
{
    std::lock_guard lock(m_mutex);
    return m_finished && m_succeeded;
}

void ServerIndexBuild::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    if (m_cancel) {
        char error[256];
        PQcancel(m_cancel, error, sizeof error);
    }
}

} // namespace tavori
