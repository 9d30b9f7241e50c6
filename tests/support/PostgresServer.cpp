/*
 * Sets up a throwaway PostgreSQL cluster in a temporary folder, starts it on a loopback port and
 * creates the database "labels" in it. The constructor goes through these steps in order and
 * returns at the first that fails, leaving the reason in m_why. Commands go through run, which
 * changes to an unprivileged user when the test is root, so whatever the server must read or write
 * is first handed over with giveTo. m_running records whether there is a server to stop, and
 * m_port stays the same over a stop and a new start.
 */
#include "support/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavori::test {

namespace {
const char* kBin = "/usr/lib/postgresql/15/bin";
// The unprivileged user the server runs as when the test runs as root.
const char* kServerUser = "nobody";

// A TCP port nothing listens on at the moment.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // The address still has port 0, which asks the kernel to choose a free one; getsockname then
    // tells which. If either call fails, the result is 0.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// The folder for the cluster: under the usual temporary folder, unless the
// server's user could not reach into it (a private TMPDIR of root's).
QString clusterTemplate()
{
    const QString base = QDir::tempPath();
    if (::geteuid() == 0) {
        // A path can be reached only if each folder on the way may be entered. With a base of
        // /root/tmp and /root closed to others, the loop finds that and /tmp is used instead.
        for (QDir d(base); !d.isRoot(); d.cdUp()) {
            if (!QFileInfo(d.absolutePath()).permission(QFile::ExeOther))
                return QStringLiteral("/tmp/tavori-postgres-XXXXXX");
        }
    }
    return base + QStringLiteral("/tavori-postgres-XXXXXX");
}

void giveTo(const QString& path, const passwd* owner)
{
    // A null owner, as when the test is not root, leaves the file with its present owner.
    if (owner && ::chown(QFile::encodeName(path).constData(), owner->pw_uid, owner->pw_gid) != 0)
        qWarning("cannot give %s to the server's user", qPrintable(path));
}
} // namespace

PostgresServer::PostgresServer(const QString& locale)
    : m_dir(clusterTemplate()), m_bin(QString::fromLatin1(kBin))
{
    // Missing programs or a missing driver end the set-up before anything is started, with
    // m_running still false.
    if (!QFileInfo(m_bin + QStringLiteral("/initdb")).isExecutable() ||
        !QFileInfo(m_bin + QStringLiteral("/pg_ctl")).isExecutable()) {
        m_why = QStringLiteral("PostgreSQL 15 is not installed (%1/initdb)").arg(m_bin);
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_why = QStringLiteral("Qt's QPSQL driver is not installed");
        return;
    }
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    // A random 64-bit number in base 36, so each cluster gets a password of its own.
    m_password = QStringLiteral("pw-%1").arg(QRandomGenerator::system()->generate64(), 0, 36);
    const passwd* owner = ::geteuid() == 0 ? ::getpwnam(kServerUser) : nullptr;
    // initdb runs as the server's user and creates "data" in here, so the folder must belong to
    // that user first.
    giveTo(m_dir.path(), owner);
    const QString pwfile = m_dir.filePath(QStringLiteral("pwfile"));
    {
        // The block closes the file, which flushes the password to disk before initdb reads it.
        QFile f(pwfile);
        if (!f.open(QIODevice::WriteOnly) || f.write(m_password.toUtf8() + '\n') < 0) {
            m_why = QStringLiteral("cannot write the password file");
            return;
        }
    }
    giveTo(pwfile, owner);
    QDir(m_dir.path()).mkdir(QStringLiteral("sockets"));
    giveTo(m_dir.filePath(QStringLiteral("sockets")), owner);
    if (!run({m_bin + QStringLiteral("/initdb"), QStringLiteral("-D"),
              m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"), user(),
              QStringLiteral("--pwfile=") + pwfile, QStringLiteral("--auth=scram-sha-256"),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=") + locale,
              QStringLiteral("--lc-messages=") + locale}))
        return;
    // Only initdb reads this file; later connections use m_password.
    QFile::remove(pwfile);
    if (!start())
        return;
    // A server without its database is stopped again. The message from sql stays in m_why unless
    // stopping fails too.
    if (!sql({QStringLiteral("CREATE DATABASE labels")}, QStringLiteral("postgres")))
        stop();
}

PostgresServer::~PostgresServer()
{
    // This runs before the members are destroyed, so the server is asked to stop while m_dir still
    // exists.
    if (m_running)
        stop();
}

bool PostgresServer::run(const QStringList& command)
{
    QStringList line = command;
    // PostgreSQL refuses to run as root. The "--" ends runuser's own options, so that -D and the
    // like reach the command.
    if (::geteuid() == 0)
        line = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"),
                           QString::fromLatin1(kServerUser), QStringLiteral("--")} +
               command;
    QProcess p;
    // The test's own working directory may be closed to the server's user; this folder belongs to
    // it.
    p.setWorkingDirectory(m_dir.path());
    // Merging the channels puts error output into readAll() below, and so into m_why.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(line.first(), line.mid(1));
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_why = QStringLiteral("%1 failed: %2")
                    .arg(QFileInfo(command.first()).fileName(),
                         QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

bool PostgresServer::start()
{
    // The port is chosen once, so a URL handed out earlier still fits after a restart.
    if (m_port == 0)
        m_port = freePort();
    // With -w pg_ctl returns only when the server is ready or 120 seconds have passed, so a true
    // result means that connections can be made. Settings "a=1" and "b=2" add " -c a=1 -c b=2":
    // the first -c is written out and the join supplies the others.
    m_running = run({m_bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
                     m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                     m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                     QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-o"),
                     QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                             .arg(m_port)
                             .arg(m_dir.filePath(QStringLiteral("sockets"))) +
                         (m_settings.isEmpty()
                              ? QString()
                              : QStringLiteral(" -c ") + m_settings.join(QStringLiteral(" -c "))),
                     QStringLiteral("start")});
    return m_running;
}

bool PostgresServer::giveToServer(const QString& path) const
{
    giveTo(path, ::geteuid() == 0 ? ::getpwnam(kServerUser) : nullptr);
    // Leaves reading and writing to the owner alone, which is mode 0600.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

bool PostgresServer::stop()
{
    // The "fast" mode ends open sessions instead of waiting for clients to leave, so a connection
    // still open in a test does not hold it up.
    const bool stopped =
        run({m_bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
             m_dir.filePath(QStringLiteral("data")), QStringLiteral("-w"), QStringLiteral("-m"),
             QStringLiteral("fast"), QStringLiteral("stop")});
    // After a failed stop m_running stays true, so the destructor tries once more.
    if (stopped)
        m_running = false;
    return stopped;
}

QString PostgresServer::url(const QString& name) const
{
    // The URL carries no password; whoever connects has to supply it separately.
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user()).arg(m_port).arg(name);
}

bool PostgresServer::sql(const QStringList& statements, const QString& name)
{
    // The inner block destroys db and the queries before removeDatabase, which would otherwise
    // warn that the connection is still in use.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "test-server");
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(user());
        db.setPassword(m_password);
        db.setDatabaseName(name);
        db.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));
        ok = db.open();
        if (!ok)
            m_why = db.lastError().text();
        // The first failure ends the run, and m_why then names that statement. Those before it
        // keep their effect, as no transaction is opened around the list.
        for (const QString& s : statements) {
            if (!ok)
                break;
            QSqlQuery q(db);
            ok = q.exec(s);
            if (!ok)
                m_why = s + QStringLiteral(": ") + q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("test-server");
    return ok;
}

} // namespace tavori::test
