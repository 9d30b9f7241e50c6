/*
 * Opens the label table on a PostgreSQL server through Qt's driver, writes the SQL that searches
 * it and turns SQL errors into the program's exceptions. One keyword list, built once in the
 * constructor, serves the Qt connection, the diagnostic attempts made straight through libpq after
 * a failed connection, and the background index build. Searches take one of two shapes depending
 * on whether the trigram indexes are known to exist. That knowledge, and whether making them was
 * given up, is set on opening and changed later by the index build steps.
 */
#include "document/database/ServerEngine.h"

#include "document/database/LabelDatabaseError.h"
#include "document/database/ServerKeywords.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace tavori {

namespace {
const QString kDriver = QStringLiteral("QPSQL");
const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS \"Label_Index\" (\"ID\" BIGSERIAL PRIMARY KEY, \"Title\" TEXT, "
    "\"Index\" TEXT, \"Rear\" TEXT)");
// The trigram indexes serve the same LIKE the search is written with.
const QStringList kIndexDdl{
    QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS \"Label_Index_Title_trgm\" ON \"Label_Index\" "
                   "USING gin ((lower(\"Title\" COLLATE \"C\")) gin_trgm_ops)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS \"Label_Index_Index_trgm\" ON \"Label_Index\" "
                   "USING gin ((lower(\"Index\" COLLATE \"C\")) gin_trgm_ops)"),
};
// Records read in key order before a search turns to the trigram indexes: a
// text found in many records is found among the first ones at once.
constexpr int kNearRecords = 1000;

// SQLSTATEs the program tells apart.
namespace state {
// Full codes are compared for equality. The two class entries at the end are prefixes, matched
// with startsWith().
constexpr char kInvalidPassword[] = "28P01";
constexpr char kInvalidAuthorization[] = "28000";
constexpr char kInvalidCatalog[] = "3D000";
constexpr char kUndefinedTable[] = "42P01";
constexpr char kUndefinedColumn[] = "42703";
constexpr char kTooManyConnections[] = "53300";
constexpr char kDiskFull[] = "53100";
constexpr char kLockNotAvailable[] = "55P03";
constexpr char kSerialization[] = "40001";
constexpr char kDeadlock[] = "40P01";
constexpr char kReadOnly[] = "25006";
constexpr char kPrivilege[] = "42501";
constexpr char kConnectionClass[] = "08";
constexpr char kShutdownClass[] = "57P";
} // namespace state

// A value in the client library's "keyword=value" form.
QString quoted(QString value)
{
    // Backslashes are doubled first; done second, this would double the ones just put before the
    // quotes. The value a'b\c becomes 'a\'b\\c'.
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

QList<QPair<QString, QString>> connectKeywords(const DatabaseServer& server, int busyTimeoutMs)
{
    QList<QPair<QString, QString>> out;
    // The server's notices and warnings ("already exists, skipping", "no
    // transaction in progress" after a refused commit) are not for the user;
    // every search is planned for its own text; a lock held elsewhere is
    // waited for as long as the file waits.
    QString options = QStringLiteral("-c client_min_messages=error "
                                     "-c plan_cache_mode=force_custom_plan -c lock_timeout=%1")
                          .arg(busyTimeoutMs);
    bool timeout = false, name = false;
    for (const auto& [k, v] : server.keywords) {
        // The server's own options are joined to the program's instead of replacing them. They
        // come last, so a setting given in both places takes the user's value.
        if (k == QLatin1String("options"))
            options += QLatin1Char(' ') + v;
        else
            out.append({k, v});
        timeout = timeout || k == QLatin1String("connect_timeout");
        name = name || k == QLatin1String("application_name");
    }
    out.append({QStringLiteral("options"), options});
    // The defaults go in only where the keywords do not name the setting themselves, so a
    // configured connect_timeout of 20 is kept.
    if (!timeout)
        out.append({QStringLiteral("connect_timeout"), QStringLiteral("5")});
    if (!name)
        out.append({QStringLiteral("application_name"), QStringLiteral("TAVORI")});
    return out;
}

// What one connection attempt of the client library itself came to.
struct Attempt
{
    bool connected = false;
    bool needsPassword = false;
    QString sqlstate; // the server's, when it answered with an error
    // An SQLSTATE proves that a server answered, even if it refused the login. Only silence, or a
    // failure before the server could answer, counts as not reached.
    bool reached() const { return connected || !sqlstate.isEmpty(); }
};

// Connects once through libpq, without Qt, and closes the connection again: the result is a
// diagnosis, not a connection to use. A non-empty sslmode takes the place of the configured one,
// which lets the caller find out which TLS demand makes the connection fail.
Attempt attempt(const QList<QPair<QString, QString>>& keywords, const QString& sslmode = {})
{
    ServerKeywords connection;
    int seconds = 5;
    // With a root certificate at hand the client library verifies it even
    // under sslmode=require: for a try that only asks whether the server
    // speaks TLS, it is given one that does not exist.
    const bool anyCertificate = sslmode == QLatin1String("require");
    // The process id is part of the name so that it is unlikely to match a file in the temporary
    // directory. A file that did exist there would bring the verification back.
    if (anyCertificate) {
        connection.add("sslrootcert", QFile::encodeName(QDir::temp().filePath(
                                          QStringLiteral("tavori-no-root-certificate-%1.crt")
                                              .arg(QCoreApplication::applicationPid()))));
    }
    for (const auto& [key, value] : keywords) {
        // The configured values that this try overrides are left out, so that the ones set here
        // are the ones in force.
        if (!sslmode.isEmpty() && key == QLatin1String("sslmode"))
            continue;
        if (anyCertificate && key == QLatin1String("sslrootcert"))
            continue;
        connection.add(key.toUtf8(), value.toUtf8());
        if (key == QLatin1String("connect_timeout"))
            seconds = std::max(1, value.toInt());
    }
    if (!sslmode.isEmpty()) {
        connection.add("sslmode", sslmode.toUtf8());
    }
    Attempt out;
    // The non-blocking start returns before the connection is made, and the loop below drives it,
    // which lets the whole attempt have one deadline. It returns null only when memory runs out,
    // and the empty result then reads as not reached.
    PGconn* c = PQconnectStartParams(connection.keys(), connection.values(), 0);
    if (!c)
        return out;
    // Only the code of the server's error, never its words: they come in the
    // server's language.
    PQsetErrorVerbosity(c, PQERRORS_SQLSTATE);
    // Twice connect_timeout: with the default 5 the attempt ends after about 10 seconds at the
    // latest, whatever state it is in.
    const QDeadlineTimer deadline(std::chrono::seconds(seconds) * 2);
    // libpq requires the first wait to be for writing, as if PQconnectPoll() had just asked for
    // it.
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (PQstatus(c) != CONNECTION_BAD && polling != PGRES_POLLING_OK &&
           polling != PGRES_POLLING_FAILED && !deadline.hasExpired()) {
        // The socket is asked for anew each round, because libpq may change it while connecting,
        // for instance when it goes on to another address of the host.
        pollfd p{PQsocket(c), short(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        // The wait is kept at 1 ms or more when the deadline is about to pass. A timeout or an
        // error of poll() leaves the loop, and the attempt then counts as not connected.
        if (::poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime()))) <= 0)
            break;
        polling = PQconnectPoll(c);
    }
    out.connected = PQstatus(c) == CONNECTION_OK;
    out.needsPassword = PQconnectionNeedsPassword(c);
    // With the SQLSTATE verbosity a refused login ends in something like "FATAL:  28P01", from
    // which the last five characters are taken. A failure on this side, such as a refused TCP
    // connection, ends in ordinary words and leaves sqlstate empty.
    static const QRegularExpression code(QStringLiteral("\\b([0-9A-Z]{5})\\s*$"));
    const QRegularExpressionMatch m = code.match(QString::fromUtf8(PQerrorMessage(c)).trimmed());
    if (!out.connected && m.hasMatch())
        out.sqlstate = m.captured(1);
    // Needed after a failed attempt too: libpq keeps the connection object until it is finished.
    PQfinish(c);
    return out;
}

// Registers a Qt connection under name and opens it. On failure the registration stays, and the
// caller has to remove it; error then holds what the driver said.
bool openConnection(const QString& name, const QList<QPair<QString, QString>>& keywords,
                    QSqlError& error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    QStringList options;
    for (const auto& [k, v] : keywords)
        options << k + QLatin1Char('=') + quoted(v);
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (db.open())
        return true;
    error = db.lastError();
    return false;
}

QString describe(const QSqlError& error)
{
    const QString text = error.databaseText().trimmed();
    // The server's own message is preferred; the driver's text stands in when the server sent
    // none.
    return text.isEmpty() ? error.text().trimmed() : text;
}
} // namespace

ServerEngine::ServerEngine(const DatabaseServer& server, bool createMissing, int busyTimeoutMs,
                           bool indexNow)
    : DatabaseEngine(newConnectionName(), server.caption()), m_server(server),
      m_keywords(connectKeywords(server, busyTimeoutMs))
{
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        throw LabelDatabaseError(QStringLiteral(
            "データベースサーバーを使えません（PostgreSQL のドライバーがありません）。"));
    QSqlError error;
    // The destructor does not run when a constructor throws, so the connection is closed by hand
    // before the exception leaves. The cause is then found by throwConnectFailure(), which needs
    // only the keywords.
    if (!openConnection(connection(), m_keywords, error)) {
        closeConnection(connection());
        throwConnectFailure();
    }
    // Reads one "ID" at most, which shows cheaply that the table exists, has that column and may
    // be read. An empty table passes too, since only the error is looked at. The query is gone
    // when the lambda returns, so it does not hold the connection.
    auto probe = [&] {
        QSqlQuery q = runStatement(
            connection(), {QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" LIMIT 1"), {}});
        return q.lastError();
    };
    QSqlError e = probe();
    if (e.nativeErrorCode() == QLatin1String(state::kUndefinedTable)) {
        if (!createMissing) {
            closeConnection(connection());
            throw LabelTableMissing(
                QStringLiteral("データベースサーバー %1 に表 \"Label_Index\" がありません。")
                    .arg(where()));
        }
        QSqlQuery create = runStatement(connection(), {kCreate, {}});
        // After a successful CREATE the probe runs again, so that the checks below judge the table
        // as it now is. If the CREATE failed, its error is the one reported.
        e = create.lastError().isValid() ? create.lastError() : probe();
    }
    QSqlDatabase db = QSqlDatabase::database(connection(), false);
    // The probe touches only "ID", so a missing "ID" shows as an undefined column error, while the
    // other three are looked up in the driver's description of the table. A table with just "ID"
    // and "Title" passes the probe and is still turned away here.
    const bool notLabels =
        e.isValid() ? e.nativeErrorCode() == QLatin1String(state::kUndefinedColumn) : [&] {
            // The name is quoted because PostgreSQL folds unquoted names to lower case and would
            // look for label_index.
            const QSqlRecord fields = db.record(db.driver()->escapeIdentifier(
                QStringLiteral("Label_Index"), QSqlDriver::TableName));
            return !fields.contains(QStringLiteral("Title")) ||
                   !fields.contains(QStringLiteral("Index")) ||
                   !fields.contains(QStringLiteral("Rear"));
        }();
    // Qt wants no handle left on a connection that is being removed, so this one is let go before
    // closeConnection() can be reached below.
    db = QSqlDatabase();
    if (!e.isValid() && !notLabels) {
        QSqlQuery present = runStatement(
            connection(),
            {QStringLiteral("SELECT COUNT(*) FROM pg_index i JOIN pg_class c ON c.oid = "
                            "i.indexrelid WHERE c.relname IN ('Label_Index_Title_trgm', "
                            "'Label_Index_Index_trgm') AND i.indisvalid AND i.indrelid = "
                            "'\"Label_Index\"'::regclass"),
             {}});
        // Both indexes must exist, be valid and belong to this table. If only one is there the
        // count is 1 and they are treated as missing; IF NOT EXISTS then skips the one already
        // made.
        m_indexed = present.next() && present.value(0).toInt() == 2;
        present = QSqlQuery();
        if (!m_indexed && indexNow) {
            bool indexed = true;
            // The first refusal ends the work: without the extension the two indexes could not be
            // made. The open itself still succeeds, and searches do without the indexes.
            for (const QString& sql : kIndexDdl)
                indexed = indexed && !runStatement(connection(), {sql, {}}).lastError().isValid();
            m_indexed = indexed;
            m_refused = !indexed;
        }
        return;
    }
    closeConnection(connection());
    if (notLabels)
        throw LabelDatabaseError(
            QStringLiteral("ラベルの表ではありません（表 \"Label_Index\" に欄 \"ID\", \"Title\", "
                           "\"Index\", \"Rear\" が必要です）。\n%1")
                .arg(where()));
    // The connection can also break between the open and the probe; that is reported like a failed
    // connect, not as an unreadable table.
    if (connectionLost(e))
        throwConnectFailure();
    throw LabelDatabaseError(
        QStringLiteral("データベースを読めません。\n%1\n%2").arg(where(), describe(e)));
}

ServerEngine::~ServerEngine()
{
    closeConnection(connection());
}

// Finds the cause by elimination and always throws. Answers with a known SQLSTATE are settled from
// the first attempt; further attempts, with a changed sslmode, are made only when that one reached
// no server. If the server has come back in the meantime the attempt connects, no cause fits, and
// the last throw reports it as unavailable, so a later try can succeed.
void ServerEngine::throwConnectFailure() const
{
    // Qt's driver gives no code for a connection refused: the client library
    // is asked again, by itself, for its state and the server's SQLSTATE.
    const Attempt a = attempt(m_keywords);
    const QString at = where();
    const QString user = m_server.user.isEmpty() ? QStringLiteral("（既定）") : m_server.user;
    if (a.needsPassword || a.sqlstate == QLatin1String(state::kInvalidPassword))
        throw LabelDatabaseError(
            QStringLiteral("ユーザー %1 としてデータベースサーバー %2 に接続できません"
                           "（認証に失敗しました）。\nパスワードは ~/.pgpass か環境変数 "
                           "PGPASSWORD に置いてください。")
                .arg(user, at));
    if (a.sqlstate == QLatin1String(state::kInvalidAuthorization))
        throw LabelDatabaseError(
            QStringLiteral("ユーザー %1 はデータベースサーバー %2 に接続を認められていません"
                           "（ユーザーがないか、サーバーの設定が接続を許していません）。")
                .arg(user, at));
    if (a.sqlstate == QLatin1String(state::kInvalidCatalog))
        throw LabelDatabaseError(
            QStringLiteral("データベースサーバーにデータベース %1 がありません。\n%2")
                .arg(m_server.name, at));
    const QString sslmode = m_server.keyword(QStringLiteral("sslmode"));
    const bool verifies =
        sslmode == QLatin1String("verify-ca") || sslmode == QLatin1String("verify-full");
    // Example with verify-full: the plain attempt fails, "require" gets an answer, so the
    // certificate is at fault. If "verify-ca" gets an answer too, the authority is accepted and
    // only the host name differs; otherwise the authority is the problem.
    if (!a.reached() && verifies && attempt(m_keywords, QStringLiteral("require")).reached()) {
        // The server speaks TLS but its certificate was not accepted: by the
        // name in it, or by the authority that signed it.
        const QString ca = m_server.keyword(QStringLiteral("sslrootcert"));
        if (sslmode == QLatin1String("verify-full") &&
            attempt(m_keywords, QStringLiteral("verify-ca")).reached())
            throw LabelDatabaseError(
                QStringLiteral("データベースサーバー %1 に接続できません。\nサーバー証明書の名前が"
                               "接続先のホスト名 %2 と一致しません（sslmode=verify-full）。")
                    .arg(at, m_server.host));
        throw LabelDatabaseError(
            QStringLiteral("データベースサーバー %1 に接続できません。\nサーバー証明書を信頼できる"
                           "認証局の証明書（sslrootcert=%2）で確かめられません。")
                .arg(at, ca.isEmpty() ? QStringLiteral("~/.postgresql/root.crt") : ca));
    }
    // Asks whether the server answers without TLS. That explains the failure only for modes that
    // insist on TLS: "allow" and "prefer" may go on without it, and an unset sslmode is left out
    // as well.
    if (!a.reached() && !sslmode.isEmpty() && sslmode != QLatin1String("disable") &&
        sslmode != QLatin1String("allow") && sslmode != QLatin1String("prefer") &&
        attempt(m_keywords, QStringLiteral("disable")).reached())
        throw LabelDatabaseError(
            QStringLiteral("データベースサーバー %1 は暗号化（TLS）の接続を受け付けません"
                           "（sslmode=%2）。")
                .arg(at, sslmode));
    throw LabelDatabaseUnavailable(
        QStringLiteral("データベースサーバー %1 に接続できません。\nサーバーが動いているか、"
                       "ネットワークを確かめてから、もう一度操作してください。")
            .arg(at));
}

bool ServerEngine::connectionLost(const QSqlError& error) const
{
    // Nothing came back, or the class of errors for a connection or a server
    // shutting down.
    const QString code = error.nativeErrorCode();
    // The code 57P01, a shutdown by the administrator, counts as lost, while 57014, a cancelled
    // statement, does not: it shares only the "57" and the connection is still good.
    return code.isEmpty() || code.startsWith(QLatin1String(state::kConnectionClass)) ||
           code.startsWith(QLatin1String(state::kShutdownClass));
}

// Opens the same registered connection again with the options it already has, so its name stays
// valid for the other methods. Session state such as an open transaction is gone afterwards. On
// failure it throws, and the connection stays registered until the destructor.
void ServerEngine::reconnect()
{
    QSqlDatabase db = QSqlDatabase::database(connection(), false);
    db.close();
    if (!db.open()) {
        db = QSqlDatabase();
        throwConnectFailure();
    }
}

void ServerEngine::fail(const QString& what, const QSqlError& error) const
{
    const QString code = error.nativeErrorCode();
    const auto is = [&](const char* s) { return code == QLatin1String(s); };
    // These four pass by themselves once other programs let go, so they get the exception type
    // that invites another try. The errors below need someone to act first.
    if (is(state::kLockNotAvailable) || is(state::kSerialization) || is(state::kDeadlock) ||
        is(state::kTooManyConnections))
        throw LabelDatabaseUnavailable(
            what + QStringLiteral("\nデータベースは他のプログラムが使用中のため、今は使えません。"
                                  "\n%1\nしばらくしてから、もう一度操作してください。")
                       .arg(where()));
    QString reason;
    if (is(state::kReadOnly))
        reason = QStringLiteral("データベースサーバーが読み取り専用のため書き込めません");
    else if (is(state::kDiskFull))
        reason = QStringLiteral("データベースサーバーのディスクの空き容量が足りません");
    else if (is(state::kPrivilege))
        reason = QStringLiteral("この表を使う権限がありません");
    else
        reason =
            QStringLiteral("データベースサーバーのエラーです（%1）: %2").arg(code, describe(error));
    // The three texts go in with one arg() call, so a "%1" inside a server message is not taken
    // for a placeholder.
    throw LabelDatabaseError(QStringLiteral("%1\n%2\n%3").arg(what, where(), reason));
}

// Gives the statements, in the order to try them, that find the lowest "ID" above after whose
// record matches. Text reaches the SQL only as bound values, whose order must follow the question
// marks: for "Ab_" in both fields after 7 the values are %ab\_%, %ab\_%, 7.
std::vector<SqlStatement> ServerEngine::search(const QString& text, SearchFields fields,
                                               std::optional<qint64> after) const
{
    // lower() under the "C" collation folds A-Z alone, as the search does.
    const QString pattern = containsPattern(foldAscii(text));
    QString match = QStringLiteral("lower(\"Title\" COLLATE \"C\") LIKE ? ESCAPE '\\'");
    QVariantList values{pattern};
    if (fields == SearchFields::TitleOrIndex) {
        match =
            QStringLiteral("(%1 OR lower(\"Index\" COLLATE \"C\") LIKE ? ESCAPE '\\')").arg(match);
        values << pattern;
    }
    QString later;
    if (after) {
        later = QStringLiteral(" AND \"ID\" > ?");
        values << *after;
    }
    // Without usable indexes one walk in key order does it, stopping at the first match. A text of
    // one or two characters goes this way too, even when the indexes exist.
    if (!m_indexed || !trigramsCanFind(text))
        return {{QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" WHERE %1%2 ORDER BY \"ID\" "
                                "LIMIT 1")
                     .arg(match, later),
                 values}};
    // First the next records in key order; then the trigram indexes, which
    // the planner uses only when the order asked for is not the key's own
    // (ordered by the key it walks the key and reads every record).
    QVariantList nearValues;
    QString nearLater;
    if (after) {
        nearLater = QStringLiteral(" WHERE \"ID\" > ?");
        nearValues << *after;
    }
    // The key's question mark stands in the inner query, ahead of the patterns, so the order turns
    // round: 7, %ab\_%, %ab\_%. The patterns are the first one or two values, and mid() leaves out
    // the key behind them.
    nearValues += values.mid(0, fields == SearchFields::TitleOrIndex ? 2 : 1);
    return {
        {QStringLiteral("SELECT \"ID\" FROM (SELECT \"ID\", \"Title\", \"Index\" FROM "
                        "\"Label_Index\"%1 ORDER BY \"ID\" LIMIT %2) near WHERE %3 ORDER BY \"ID\" "
                        "LIMIT 1")
             .arg(nearLater)
             .arg(kNearRecords)
             .arg(match),
         nearValues},
        {QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" WHERE %1%2 ORDER BY \"ID\" + 0 LIMIT 1")
             .arg(match, later),
         values},
    };
}

QString ServerEngine::explain(const SqlStatement& statement) const
{
    // The server cannot prepare an EXPLAIN: the values go in as literals,
    // written by the driver.
    QSqlDatabase db = QSqlDatabase::database(connection(), false);
    QString sql;
    qsizetype next = 0;
    for (const QChar c : statement.sql) {
        // Only the statement's own text is scanned, so a question mark inside a value takes no
        // further value. A question mark left over when the values run out is copied as it is.
        if (c == QLatin1Char('?') && next < statement.values.size()) {
            const QVariant& v = statement.values[next++];
            // The field carries the value's type, by which the driver decides the form: text gets
            // quotes and escapes, a key stays a bare number.
            QSqlField field(QString(), v.metaType());
            field.setValue(v);
            sql += db.driver()->formatValue(field);
        } else {
            sql += c;
        }
    }
    db = QSqlDatabase();
    QSqlQuery q = runStatement(connection(), {QStringLiteral("EXPLAIN ") + sql, {}});
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

IndexBuildState ServerEngine::indexState() const
{
    IndexBuildState s;
    s.complete = m_indexed;
    s.possible = !m_refused;
    return s;
}

// Meant to be called repeatedly. The first call that finds work starts the build, and later ones
// look in on it. Once the indexes are made or refused it returns at once, so a refused build is
// not started again by this object.
IndexBuildState ServerEngine::buildIndexStep()
{
    if (m_indexed || m_refused)
        return indexState();
    if (!m_build)
        m_build = std::make_unique<ServerIndexBuild>(m_keywords, kIndexDdl);
    // A step waits a moment for the end, so that the caller's loop does not
    // spin while the server works.
    if (m_build->finished(50)) {
        m_indexed = m_build->succeeded();
        m_refused = !m_indexed;
        // Destroying the build joins its thread, which has nothing left to do but return once
        // finished() is true.
        m_build.reset();
    }
    return indexState();
}

void ServerEngine::stopIndexBuild()
{
    if (!m_build)
        return;
    // The stop request comes first so that the join in reset() waits for a cancelled statement,
    // not for a whole index. Marking the indexes as refused keeps the next buildIndexStep() from
    // starting over.
    m_build->stop();
    m_build.reset();
    m_refused = true;
}

} // namespace tavori
