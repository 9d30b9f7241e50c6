#pragma once

#include <QString>
#include <QStringList>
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
    // locale: the cluster's locale, its messages' language among it
    // ("ja_JP.UTF-8" answers in Japanese, as a Japanese system's server does).
    explicit PostgresServer(const QString& locale = QStringLiteral("C.UTF-8"));
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Whether the server runs; why not, for a skip message, when it does not.
    bool isRunning() const { return m_running; }
    const QString& why() const { return m_why; }

    bool stop();
    bool start();
    // Settings ("ssl=on", …) the next start() passes to the server.
    void setSettings(const QStringList& settings) { m_settings = settings; }
    // A path in the server's own folder, and a file there given to the
    // server's user, readable by it alone (a key the server reads).
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    bool giveToServer(const QString& path) const;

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
    QStringList m_settings;
    int m_port = 0;
    bool m_running = false;
    QString m_why;
};

} // namespace tavori::test
