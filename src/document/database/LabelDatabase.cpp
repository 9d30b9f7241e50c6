/*
 * Works the label table as a record set on top of a DatabaseEngine, which supplies the key column,
 * the search statements and the judgement of errors. The only position kept is the key in
 * m_current; records are read from the database each time they are wanted. Readings go through
 * read(), which may reconnect and try again, and changes through write(), which wraps each in a
 * transaction and never repeats it. Both begin with reconnectIfLost(), so a connection found
 * broken by one call is renewed by that call or a later one. The static functions choose and open
 * a database and show failures as messages.
 */
#include "document/database/LabelDatabase.h"

#include "document/database/DatabaseEngine.h"
#include "document/database/DatabaseServer.h"
#include "document/database/ServerEngine.h"
#include "document/database/SqliteEngine.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace tavori {

namespace {
// An empty text is stored as an empty text, not as a field without a value.
QVariant text(const QString& s)
{
    // Qt binds a null QString as SQL NULL, so it is replaced by an empty string that is not null.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

const QString kCannotRead = QStringLiteral("データベースを読めません。");
} // namespace

int defaultDatabaseWaitMs()
{
    bool number = false;
    const int ms = qEnvironmentVariableIntValue("TAVORI_DATABASE_WAIT_MS", &number);
    // Zero is accepted and means no waiting. An unset variable, a text that is no number and a
    // negative number all give 5000.
    return number && ms >= 0 ? ms : 5000;
}

LabelDatabase::LabelDatabase(const QString& path, const IndexProgress& progress)
    : LabelDatabase(path, DatabaseOptions{defaultDatabaseWaitMs(), true, progress})
{
}

LabelDatabase::LabelDatabase(const QString& path, const DatabaseOptions& options)
    : m_engine(std::make_unique<SqliteEngine>(path, options.busyTimeoutMs))
{
    // The engine has already opened the file here, as member initializers run before the body;
    // building the index needs that connection.
    if (options.indexWhileOpening)
        buildWholeIndex(options.progress);
}

// The choice about the index goes to the engine itself, so buildWholeIndex() does not run here and
// options.progress is not called.
LabelDatabase::LabelDatabase(const DatabaseServer& server, bool createMissing,
                             const DatabaseOptions& options)
    : m_engine(std::make_unique<ServerEngine>(server, createMissing, options.busyTimeoutMs,
                                              options.indexWhileOpening)),
      m_onServer(true)
{
}

// Defined here because the header only declares DatabaseEngine, and unique_ptr needs the complete
// type to delete it.
LabelDatabase::~LabelDatabase() = default;

const QString& LabelDatabase::path() const
{
    return m_engine->where();
}

const QString& LabelDatabase::connectionName() const
{
    return m_engine->connection();
}

void LabelDatabase::createEmpty(const QString& path)
{
    SqliteEngine::createEmpty(path);
}

QString LabelDatabase::chosenCaption()
{
    QString error;
    if (const auto server = DatabaseServer::configured(&error))
        return QStringLiteral("データベースサーバー=") + server->caption();
    return QStringLiteral("データベースファイル=") + fileName();
}

std::unique_ptr<LabelDatabase>
LabelDatabase::openChosen(MessageBoxes& messages, const DatabaseOptions& options, bool* retryable)
{
    if (retryable)
        *retryable = false;
    QString error;
    const std::optional<DatabaseServer> server = DatabaseServer::configured(&error);
    // This test must come before the one for a missing server: a wrong URL also yields no server,
    // and would otherwise open the file in the current directory without a word.
    if (!error.isEmpty()) {
        messages.show(error, QString(), MsgIcon::Exclamation);
        return nullptr;
    }
    if (!server)
        return openInCurrentDirectory(messages, options, retryable);
    try {
        // Two try blocks are needed because an exception thrown inside a catch handler is not seen
        // by the other handlers of the same try. The outer one thus also catches a failure of the
        // second opening, which creates the table.
        try {
            return std::make_unique<LabelDatabase>(*server, false, options);
        } catch (const LabelTableMissing& e) {
            const MsgAnswer answer =
                messages.show(e.message() + QStringLiteral("\n空の表を作成しますか？"), QString(),
                              MsgIcon::Question, MsgButtons::OkCancel);
            // Declining is no failure: nothing more is shown, and retryable stays false.
            if (answer != MsgAnswer::Ok)
                return nullptr;
            return std::make_unique<LabelDatabase>(*server, true, options);
        }
    } catch (const LabelDatabaseError& e) {
        // The cast looks at the type actually thrown, so only an unavailable database is marked as
        // worth trying again.
        if (retryable)
            *retryable = dynamic_cast<const LabelDatabaseUnavailable*>(&e) != nullptr;
        messages.show(e.message(), QString(), MsgIcon::Exclamation);
        return nullptr;
    }
}

std::unique_ptr<LabelDatabase> LabelDatabase::openInCurrentDirectory(MessageBoxes& messages,
                                                                     const DatabaseOptions& options,
                                                                     bool* retryable)
{
    if (retryable)
        *retryable = false;
    const QString path = QDir::current().absoluteFilePath(fileName());
    try {
        if (!QFileInfo::exists(path)) {
            const MsgAnswer answer = messages.show(
                QStringLiteral("データベースファイル %1 がありません。\n%2 に空のデータベースを"
                               "作成しますか？")
                    .arg(fileName(), QDir::toNativeSeparators(QDir::currentPath())),
                QString(), MsgIcon::Question, MsgButtons::OkCancel);
            if (answer != MsgAnswer::Ok)
                return nullptr;
            // Being inside the try, a failure to create the file is shown in the same way as a
            // failure to open it.
            createEmpty(path);
        }
        return std::make_unique<LabelDatabase>(path, options);
    } catch (const LabelDatabaseError& e) {
        if (retryable)
            *retryable = dynamic_cast<const LabelDatabaseUnavailable*>(&e) != nullptr;
        messages.show(e.message(), QString(), MsgIcon::Exclamation);
        return nullptr;
    }
}

void LabelDatabase::reconnectIfLost() const
{
    if (!m_lost)
        return;
    // The flag is cleared only after reconnect() has returned. If that throws, m_lost stays set
    // and the next reading or change tries again.
    m_engine->reconnect();
    m_lost = false;
}

QSqlQuery LabelDatabase::read(const SqlStatement& statement, const QString& what) const
{
    // A connection already known to be lost is renewed before the statement runs, rather than
    // spending the one repetition below on it.
    reconnectIfLost();
    QSqlQuery q = runStatement(m_engine->connection(), statement);
    if (!q.lastError().isValid())
        return q;
    // The error is copied because the next line drops the failed query, which must not hold on to
    // the old connection while a new one is made.
    const QSqlError error = q.lastError();
    q = QSqlQuery();
    if (m_engine->connectionLost(error)) {
        // The server went away, or came back after a restart: a new
        // connection serves this reading at once.
        m_lost = true;
        reconnectIfLost();
        // Repeating is harmless since a reading changes nothing. It happens once; a second failure
        // is thrown with its own error.
        q = runStatement(m_engine->connection(), statement);
        if (!q.lastError().isValid())
            return q;
        m_engine->fail(what, q.lastError());
    }
    // fail() never returns, which is why no value follows.
    m_engine->fail(what, error);
}

std::optional<qint64> LabelDatabase::write(const SqlStatement& statement, const QString& what)
{
    reconnectIfLost();
    const QString& connection = m_engine->connection();
    // A failure ends the transaction before the statement goes: the server
    // frees a prepared statement only outside a failed transaction.
    const auto failed = [&](QSqlQuery& q) {
        // Every path through this lambda throws, so code after a call to it runs only on success.
        // The error is taken first, since the query is dropped before the error is judged.
        const QSqlError error = q.lastError();
        runStatement(connection, {QStringLiteral("ROLLBACK"), {}});
        q = QSqlQuery();
        if (m_engine->connectionLost(error)) {
            // Whether the change reached the server is not known: it is left
            // for the user to make again once a new connection is there.
            m_lost = true;
            // A failed reconnection is swallowed so that the user gets the message below, which
            // asks for the change to be made again. m_lost is then still true, and the next call
            // tries once more.
            try {
                reconnectIfLost();
            } catch (const LabelDatabaseError&) {
            }
            throw LabelDatabaseUnavailable(
                what + QStringLiteral("\nデータベースサーバーとの接続が切れていました。"
                                      "もう一度操作してください。\n%1")
                           .arg(m_engine->where()));
        }
        m_engine->fail(what, error);
    };
    {
        // The block destroys this query before the next statement runs; the same holds for the
        // block below, so neither is still open at COMMIT.
        QSqlQuery begin = runStatement(connection, {m_engine->beginWrite(), {}});
        if (begin.lastError().isValid())
            failed(begin);
    }
    std::optional<qint64> value;
    {
        // The statement runs to its end: SQLite makes its change final only
        // then, and says only then when it cannot.
        QSqlQuery q = runStatement(connection, statement);
        // Only the first value of the first row is kept. An INSERT with RETURNING that gives 42
        // yields 42; an UPDATE or DELETE without it gives no row and leaves value empty.
        if (!q.lastError().isValid() && q.next() && !q.value(0).isNull())
            value = q.value(0).toLongLong();
        while (!q.lastError().isValid() && q.next()) {
        }
        // Checked after the loop because an error can also arise while rows are fetched, not just
        // when the statement starts.
        if (q.lastError().isValid())
            failed(q);
    }
    QSqlQuery commit = runStatement(connection, {QStringLiteral("COMMIT"), {}});
    // SQLite can refuse a COMMIT because of a lock and keep the transaction open; failed() rolls
    // it back so that the next change can begin its own.
    if (commit.lastError().isValid())
        failed(commit);
    return value;
}

// No row and a NULL value both come back as none, so callers need a single test.
std::optional<qint64> LabelDatabase::singleRowid(const SqlStatement& statement) const
{
    QSqlQuery q = read(statement, kCannotRead);
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toLongLong();
}

void LabelDatabase::moveFirst()
{
    // The key's name is put in as text because a column name cannot be bound. The result is
    // assigned directly, without moveTo(), so an empty table clears the current record.
    m_current = singleRowid(
        {QStringLiteral("SELECT %1 FROM \"Label_Index\" ORDER BY %1 LIMIT 1").arg(m_engine->key()),
         {}});
}

void LabelDatabase::moveLast()
{
    m_current =
        singleRowid({QStringLiteral("SELECT %1 FROM \"Label_Index\" ORDER BY %1 DESC LIMIT 1")
                         .arg(m_engine->key()),
                     {}});
}

void LabelDatabase::moveNext()
{
    step(QStringLiteral("SELECT %1 FROM \"Label_Index\" WHERE %1 > ? ORDER BY %1 LIMIT 1")
             .arg(m_engine->key()));
}

void LabelDatabase::movePrevious()
{
    step(QStringLiteral("SELECT %1 FROM \"Label_Index\" WHERE %1 < ? ORDER BY %1 DESC LIMIT 1")
             .arg(m_engine->key()));
}

void LabelDatabase::step(const QString& sql)
{
    // With no current record both directions start at the first one. With keys 3, 5 and 9 and 5
    // current, next gives 9, and next again finds nothing and stays at 9. Keys are compared by
    // value, so the move still works if record 5 has been deleted meanwhile.
    if (!m_current)
        moveFirst();
    else
        moveTo(singleRowid({sql, {*m_current}}));
}

bool LabelDatabase::moveTo(std::optional<qint64> rowid)
{
    if (rowid)
        m_current = rowid;
    return rowid.has_value();
}

std::optional<LabelRecord> LabelDatabase::currentRecord() const
{
    if (!m_current)
        return std::nullopt;
    // The order of the columns must match the order of the fields in LabelRecord, which is filled
    // by position below.
    QSqlQuery q = read({QStringLiteral("SELECT \"Title\", \"Index\", \"Rear\" FROM \"Label_Index\" "
                                       "WHERE %1 = ?")
                            .arg(m_engine->key()),
                        {*m_current}},
                       kCannotRead);
    if (!q.next())
        return std::nullopt;
    return LabelRecord{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

std::optional<std::pair<qint64, qint64>> LabelDatabase::position() const
{
    if (!m_current)
        return std::nullopt;
    // One statement fetches all three counts. With keys 3, 5 and 9 and 5 current they are 2, 3 and
    // 1, giving 2 of 3. If 5 has been deleted they are 1, 2 and 0, and the last zero tells that
    // there is no place to report.
    QSqlQuery q =
        read({QStringLiteral("SELECT (SELECT COUNT(*) FROM \"Label_Index\" WHERE %1 <= ?), "
                             "(SELECT COUNT(*) FROM \"Label_Index\"), (SELECT COUNT(*) "
                             "FROM \"Label_Index\" WHERE %1 = ?)")
                  .arg(m_engine->key()),
              {*m_current, *m_current}},
             kCannotRead);
    if (!q.next() || q.value(2).toLongLong() == 0)
        return std::nullopt;
    return std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

void LabelDatabase::addNew(const LabelRecord& record)
{
    // The record this connection added, even if another program added one
    // after it.
    const std::optional<qint64> added =
        write({QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"Index\", \"Rear\") "
                              "VALUES (?, ?, ?) RETURNING %1")
                   .arg(m_engine->key()),
               {text(record.Title), text(record.Index), text(record.Rear)}},
              QStringLiteral("データベースに追加できません。"));
    if (!added)
        throw LabelDatabaseError(QStringLiteral("データベースに追加できません。\n%1\n"
                                                "追加したレコードの番号が返りませんでした。")
                                     .arg(path()));
    // Reached only after the commit, so a failed write leaves the earlier record current.
    m_current = added;
}

void LabelDatabase::deleteCurrent()
{
    if (!m_current)
        return;
    write({QStringLiteral("DELETE FROM \"Label_Index\" WHERE %1 = ?").arg(m_engine->key()),
           {*m_current}},
          QStringLiteral("データベースから削除できません。"));
    // The key is forgotten only once the deletion is committed; if write() throws, the record
    // stays current. Afterwards moveNext() and findNext() start from the beginning.
    m_current.reset();
}

void LabelDatabase::setCurrentTitle(const QString& title)
{
    if (!m_current)
        return;
    write({QStringLiteral("UPDATE \"Label_Index\" SET \"Title\" = ? WHERE %1 = ?")
               .arg(m_engine->key()),
           {text(title), *m_current}},
          QStringLiteral("データベースに書き込めません。"));
}

bool LabelDatabase::hasSearchIndex() const
{
    return m_engine->indexState().complete;
}

void LabelDatabase::stopIndexBuild()
{
    m_engine->stopIndexBuild();
}

bool LabelDatabase::buildIndexStep(qint64* done, qint64* total)
{
    // The engine reports the state after the step, so the call that finishes the index already
    // returns false.
    const IndexBuildState state = m_engine->buildIndexStep();
    if (done)
        *done = state.done;
    if (total)
        *total = state.total;
    return !state.complete && state.possible;
}

void LabelDatabase::buildWholeIndex(const IndexProgress& progress)
{
    IndexBuildState state = m_engine->indexState();
    if (state.complete || !state.possible)
        return;
    // The loop has no limit of its own: it relies on the engine to reach complete or to report
    // that the index is not possible.
    while (true) {
        state = m_engine->buildIndexStep();
        // done is capped at total, so the progress told never passes the end: 1005 of 1000 is told
        // as 1000 of 1000.
        if (progress)
            progress(std::min(state.done, state.total), state.total);
        if (state.complete || !state.possible)
            return;
    }
}

QString LabelDatabase::explainSearch(const QString& text, SearchFields fields) const
{
    QStringList plans;
    // Plans are collected for all the statements, whereas search() stops at the first that finds a
    // record.
    for (const SqlStatement& s : m_engine->search(text, fields, std::nullopt))
        plans << m_engine->explain(s);
    return plans.join(QStringLiteral("\n--\n"));
}

std::optional<qint64> LabelDatabase::search(const QString& text, SearchFields fields,
                                            std::optional<qint64> after) const
{
    // The text is bound, never spliced into a statement.
    for (const SqlStatement& s : m_engine->search(text, fields, after)) {
        // The engine's order decides: a later statement runs only when the earlier ones found
        // nothing, so their results are never compared with each other.
        if (const std::optional<qint64> found = singleRowid(s))
            return found;
    }
    return std::nullopt;
}

bool LabelDatabase::findFirst(const QString& text, SearchFields fields)
{
    return moveTo(search(text, fields, std::nullopt));
}

bool LabelDatabase::findNext(const QString& text, SearchFields fields)
{
    if (!m_current)
        return findFirst(text, fields);
    // The search does not wrap round. If records 3 and 9 match and 5 is current, this moves to 9;
    // the next call returns false and stays there.
    return moveTo(search(text, fields, m_current));
}

int LabelDatabase::count() const
{
    QSqlQuery q = read({QStringLiteral("SELECT COUNT(*) FROM \"Label_Index\""), {}}, kCannotRead);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace tavori
