#pragma once

#include "document/database/DatabaseEngine.h"
#include "document/database/DatabaseServer.h"
#include "document/database/ServerIndexBuild.h"

#include <memory>

namespace tavori {

// The label table on a PostgreSQL server, keyed by its "ID". Its searches use
// pg_trgm's trigram indexes of the titles and track lists, made when missing;
// a server that refuses them is searched without.
class ServerEngine : public DatabaseEngine
{
public:
    // Connects and checks the label table, making it when it is missing and
    // createMissing says so (LabelTableMissing otherwise). A server that
    // cannot be reached throws LabelDatabaseUnavailable; a refused login, a
    // missing database or a server certificate that cannot be trusted throws
    // LabelDatabaseError saying which. A statement waits up to busyTimeoutMs
    // for another program's lock. Missing trigram indexes are made before this
    // returns when indexNow says so, else by buildIndexStep() in the background.
    ServerEngine(const DatabaseServer& server, bool createMissing, int busyTimeoutMs,
                 bool indexNow);
    ~ServerEngine() override;

    QString key() const override { return QStringLiteral("\"ID\""); }
    std::vector<SqlStatement> search(const QString& text, SearchFields fields,
                                     std::optional<qint64> after) const override;
    QString beginWrite() const override { return QStringLiteral("BEGIN"); }
    [[noreturn]] void fail(const QString& what, const QSqlError& error) const override;
    bool connectionLost(const QSqlError& error) const override;
    void reconnect() override;
    QString explain(const SqlStatement& statement) const override;
    IndexBuildState indexState() const override;
    IndexBuildState buildIndexStep() override;
    void stopIndexBuild() override;

private:
    [[noreturn]] void throwConnectFailure() const;

    DatabaseServer m_server;
    QList<QPair<QString, QString>> m_keywords; // what the client library is given
    bool m_indexed = false;
    bool m_refused = false; // the server would not make the indexes this time
    std::unique_ptr<ServerIndexBuild> m_build;
};

} // namespace tavori
