#pragma once

#include "document/database/SearchText.h"

#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace tavori {

// One statement and the values bound to it.
struct SqlStatement
{
    QString sql;
    QVariantList values;
};

// How far the search index has been built: records done out of total.
struct IndexBuildState
{
    qint64 done = 0;
    qint64 total = 0;
    bool complete = false;
    // False when the database cannot take the index (read-only, a table the
    // index cannot follow): it is then searched record by record.
    bool possible = true;
};

// What the two homes of the label table do differently: the SQLite file and
// the PostgreSQL server. LabelDatabase does the rest with the statements and
// the judgements one of these gives it.
class DatabaseEngine
{
public:
    virtual ~DatabaseEngine() = default;

    // The name of the engine's connection among Qt's database connections.
    const QString& connection() const { return m_connection; }
    // The file's absolute path, or the server's host and database.
    const QString& where() const { return m_where; }

    // The column that orders and names the records.
    virtual QString key() const = 0;
    // The statements, tried in turn until one gives a record, that find the
    // first record after after (from the start when none) whose title (or
    // index) contains text under the search's rules: A-Z match a-z, every
    // other character only itself.
    virtual std::vector<SqlStatement> search(const QString& text, SearchFields fields,
                                             std::optional<qint64> after) const = 0;
    // What starts a transaction that writes.
    virtual QString beginWrite() const = 0;
    // Throws what failed and why, as the user reads it.
    [[noreturn]] virtual void fail(const QString& what, const QSqlError& error) const = 0;
    // Whether error says the connection has gone; reconnect() then makes a new one.
    virtual bool connectionLost(const QSqlError& error) const = 0;
    virtual void reconnect() = 0;
    // How the engine explains the way it runs a statement (for the tests and
    // the benchmark).
    virtual QString explain(const SqlStatement& statement) const = 0;

    // The search index: whether searches of three characters or more use it,
    // and building it one step further (each step kept when it ends, so that a
    // build cut short goes on where it stopped on a later open).
    virtual IndexBuildState indexState() const = 0;
    virtual IndexBuildState buildIndexStep() = 0;
    // Stops a build running beside the program; it goes on at a later open.
    virtual void stopIndexBuild() {}

protected:
    DatabaseEngine(QString connection, QString where)
        : m_connection(std::move(connection)), m_where(std::move(where))
    {
    }

private:
    QString m_connection;
    QString m_where;
};

// Runs one statement on connection; its failure is the query's error.
QSqlQuery runStatement(const QString& connection, const SqlStatement& statement);

// A connection name of its own for each use.
QString newConnectionName();
// Closes and forgets a connection.
void closeConnection(const QString& name);

} // namespace tavori
