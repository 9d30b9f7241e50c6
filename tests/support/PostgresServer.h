#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavori::test {

// A PostgreSQL 15 server of the test's own: a cluster made with initdb in a
// temporary folder, listening on 127.0.0.1 at a free port and on a socket in
// that folder, with one user whose password only the test knows. Run as an
// unprivileged user when the test runs as root (the server refuses root).
// Stopped, and its folder removed, when the object goes.
class PostgresServer
{
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Whether the server runs; why not, for a skip message, when it does not.
    bool isRunning() const { return m_running; }
    const QString& why() const { return m_why; }

    bool stop();
    bool start();

    int port() const { return m_port; }
    static QString user() { return QStringLiteral("tavori"); }
    const QString& password() const { return m_password; }
    // postgresql://tavori@127.0.0.1:PORT/name, without the password.
    QString url(const QString& name = QStringLiteral("labels")) const;

    // Runs statements as the server's user on the database name; false with
    // why() set on a failure.
    bool sql(const QStringList& statements, const QString& name = QStringLiteral("labels"));

private:
    bool run(const QStringList& command);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_password;
    int m_port = 0;
    bool m_running = false;
    QString m_why;
};

} // namespace tavori::test
