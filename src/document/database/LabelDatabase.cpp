#include "document/database/LabelDatabase.h"

#include "document/database/DatabaseServer.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>

namespace tavori {

namespace {
const QString kDriver = QStringLiteral("QSQLITE");
// How long a statement waits for another program's write to finish.
const QString kBusyTimeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
// SQLite's result code for a file that is not a database.
const QString kNotADatabase = QStringLiteral("26");

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tavori-labels-%1").arg(++counter);
}

// The file as an SQLite URI, so that opening never creates it unless asked.
QString uri(const QString& path, const char* mode)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

// SQLite's "database is locked" and "database table is locked", with their
// extended codes.
bool isBusy(const QSqlError& error)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    return number && (code == 5 || code == 6);
}

QString busyMessage(const QString& path)
{
    return QStringLiteral("データベースは他のプログラムが使用中のため、今は使えません。\n%1\n"
                          "しばらくしてから、もう一度操作してください。")
        .arg(path);
}

QString describe(const QSqlError& error)
{
    // SQLite's own part of the text says what went wrong; the driver's part
    // only which call it was.
    const QString reason = readableReason(error.databaseText());
    if (reason != error.databaseText())
        return reason;
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("原因のわからないエラーです") : text;
}

// Opens a connection of its own under name; false with error set on failure.
bool openConnection(const QString& name, const QString& path, const char* mode, QSqlError& error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    db.setDatabaseName(uri(path, mode));
    db.setConnectOptions(kBusyTimeout + QStringLiteral(";QSQLITE_OPEN_URI"));
    if (db.open())
        return true;
    error = db.lastError();
    return false;
}

void closeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A statement with nothing to bind runs as it is: the server cannot
    // prepare its schema statements.
    if (values.isEmpty()) {
        q.exec(sql);
    } else if (q.prepare(sql)) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        q.exec();
    }
    return q;
}

const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS \"Label_Index\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\"Title\" TEXT, \"Index\" TEXT, \"Rear\" TEXT)");
const QString kTable = QStringLiteral("Label_Index");
const QString kProbe = QStringLiteral("SELECT rowid FROM \"Label_Index\" LIMIT 1");

// The fields a label table needs. Checked by name: SQLite would take a quoted
// name that is no column for a string.
bool hasLabelFields(const QSqlDatabase& db, const QString& table = kTable)
{
    const QSqlRecord fields = db.record(table);
    for (const char* name : {"Title", "Index", "Rear"}) {
        if (!fields.contains(QLatin1String(name)))
            return false;
    }
    return true;
}

// An empty text is stored as an empty text, not as a field without a value.
QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
// The search index: a trigram table over the title and the index whose
// content is "Label_Index" itself, so it holds no second copy of the texts.
const QString kSearchTable = QStringLiteral("Label_Index_Search");
const QStringList kSearchIndexObjects{
    kSearchTable, QStringLiteral("Label_Index_Search_ai"), QStringLiteral("Label_Index_Search_ad"),
    QStringLiteral("Label_Index_Search_au"), QStringLiteral("Label_Index_Title")};
const QStringList kSearchIndexDdl{
    QStringLiteral("CREATE VIRTUAL TABLE \"Label_Index_Search\" USING fts5(\"Title\", \"Index\", "
                   "content='Label_Index', content_rowid='rowid', tokenize='trigram')"),
    QStringLiteral("CREATE TRIGGER \"Label_Index_Search_ai\" AFTER INSERT ON \"Label_Index\" BEGIN "
                   "INSERT INTO \"Label_Index_Search\" (rowid, \"Title\", \"Index\") "
                   "VALUES (new.rowid, new.\"Title\", new.\"Index\"); END"),
    QStringLiteral("CREATE TRIGGER \"Label_Index_Search_ad\" AFTER DELETE ON \"Label_Index\" BEGIN "
                   "INSERT INTO \"Label_Index_Search\" (\"Label_Index_Search\", rowid, \"Title\", "
                   "\"Index\") VALUES ('delete', old.rowid, old.\"Title\", old.\"Index\"); END"),
    QStringLiteral("CREATE TRIGGER \"Label_Index_Search_au\" AFTER UPDATE ON \"Label_Index\" BEGIN "
                   "INSERT INTO \"Label_Index_Search\" (\"Label_Index_Search\", rowid, \"Title\", "
                   "\"Index\") VALUES ('delete', old.rowid, old.\"Title\", old.\"Index\"); "
                   "INSERT INTO \"Label_Index_Search\" (rowid, \"Title\", \"Index\") "
                   "VALUES (new.rowid, new.\"Title\", new.\"Index\"); END"),
    // Texts too short for the trigrams are looked for in the titles alone,
    // which this index holds in far fewer pages than the table.
    QStringLiteral("CREATE INDEX \"Label_Index_Title\" ON \"Label_Index\" (\"Title\")"),
};
// Records indexed per statement while the index is built.
constexpr int kIndexBatch = 5000;

// A trigram index finds only texts of three characters or more.
bool indexCanFind(const QString& text)
{
    return QStringView(text).toUcs4().size() >= 3;
}

// The search text as an FTS5 phrase, which matches it as one run of
// characters; a double quote inside is doubled.
QString phrase(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString foldAscii(QString s)
{
    for (QChar& c : s) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return s;
}

// The server's side of the same database.
const QString kServerDriver = QStringLiteral("QPSQL");
const QString kServerCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS \"Label_Index\" (\"ID\" BIGSERIAL PRIMARY KEY, \"Title\" TEXT, "
    "\"Index\" TEXT, \"Rear\" TEXT)");
// The server's trigram indexes serve the same LIKE the search is written
// with; they are made when missing and a server that refuses them is searched
// without.
const QStringList kServerIndexDdl{
    QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS \"Label_Index_Title_trgm\" ON \"Label_Index\" "
                   "USING gin ((lower(\"Title\" COLLATE \"C\")) gin_trgm_ops)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS \"Label_Index_Index_trgm\" ON \"Label_Index\" "
                   "USING gin ((lower(\"Index\" COLLATE \"C\")) gin_trgm_ops)"),
};

// The server's connection went away: nothing came back, or the class of
// errors for a connection ("08") or a server shutting down ("57P").
bool connectionLost(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    return state.isEmpty() || state.startsWith(QLatin1String("08")) ||
           state.startsWith(QLatin1String("57P"));
}

// What the server's client library says when it cannot connect, in the
// program's words; the password is never part of it.
[[noreturn]] void throwConnectFailure(const DatabaseServer& server, const QSqlError& error)
{
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    const QString where = server.caption();
    if (text.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("authentication"), Qt::CaseInsensitive))
        throw LabelDatabaseError(
            QStringLiteral("ユーザー %1 としてデータベースサーバー %2 に接続できません"
                           "（認証に失敗しました）。\nパスワードは ~/.pgpass か環境変数 "
                           "PGPASSWORD に置いてください。")
                .arg(server.user, where));
    if (text.contains(QLatin1String("database")) && text.contains(QLatin1String("does not exist")))
        throw LabelDatabaseError(
            QStringLiteral("データベースサーバーにデータベース %1 がありません。\n%2")
                .arg(server.name, where));
    if (text.contains(QLatin1String("role")) && text.contains(QLatin1String("does not exist")))
        throw LabelDatabaseError(
            QStringLiteral("データベースサーバーにユーザー %1 がありません。\n%2")
                .arg(server.user, where));
    throw LabelDatabaseUnavailable(
        QStringLiteral("データベースサーバー %1 に接続できません。\nサーバーが動いているか、"
                       "ネットワークを確かめてから、もう一度操作してください。")
            .arg(where));
}

bool openServerConnection(const QString& name, const DatabaseServer& server, QSqlError& error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kServerDriver, name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setDatabaseName(server.name);
    // The server's notices ("already exists, skipping") are not for the user.
    db.setConnectOptions(QStringLiteral(
        "connect_timeout=5;application_name=TAVORI;options=-cclient_min_messages=warning"));
    if (db.open())
        return true;
    error = db.lastError();
    return false;
}
} // namespace

QString containsPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

bool containsText(const QString& field, const QString& text)
{
    return foldAscii(field).contains(foldAscii(text));
}

LabelDatabase::LabelDatabase(const QString& path, const IndexProgress& progress)
    : m_path(QFileInfo(path).absoluteFilePath()), m_connection(newConnectionName())
{
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        throw LabelDatabaseError(
            QStringLiteral("データベースを使えません（SQLite のドライバーがありません）。"));
    const QFileInfo file(m_path);
    if (file.isDir())
        throw LabelDatabaseError(
            QStringLiteral("データベース %1 はファイルではなくフォルダーです。\n%2")
                .arg(file.fileName(), m_path));
    if (file.exists() && !file.isFile())
        throw LabelDatabaseError(
            QStringLiteral("データベース %1 は通常のファイルではありません。\n%2")
                .arg(file.fileName(), m_path));
    if (!file.exists())
        throw LabelDatabaseError(
            QStringLiteral("データベースファイルがありません。\n%1").arg(m_path));
    QSqlError error;
    if (!openConnection(m_connection, m_path, "rw", error)) {
        closeConnection(m_connection);
        throw LabelDatabaseError(QStringLiteral("データベースファイルを開けません。\n%1\n%2")
                                     .arg(m_path, describe(error)));
    }
    QSqlQuery probe = run(QSqlDatabase::database(m_connection, false), kProbe, {});
    const QSqlError e = probe.lastError();
    probe = QSqlQuery();
    // "no such table", a table without rowids and a file of another kind all
    // mean that this is not a file of labels.
    const bool notLabels =
        e.isValid() ? (e.nativeErrorCode() == kNotADatabase || e.nativeErrorCode() == "1")
                    : !hasLabelFields(QSqlDatabase::database(m_connection, false));
    if (!e.isValid() && !notLabels) {
        buildSearchIndex(progress);
        return;
    }
    closeConnection(m_connection);
    if (isBusy(e))
        throw LabelDatabaseUnavailable(busyMessage(m_path));
    if (notLabels)
        throw LabelDatabaseError(
            QStringLiteral("ラベルのデータベースではありません（表 \"Label_Index\" と"
                           "欄 \"Title\", \"Index\", \"Rear\" が必要です）。\n%1%2")
                .arg(m_path, e.isValid() ? QLatin1Char('\n') + describe(e) : QString()));
    throw LabelDatabaseError(
        QStringLiteral("データベースファイルを開けません。\n%1\n%2").arg(m_path, describe(e)));
}

LabelDatabase::LabelDatabase(const DatabaseServer& server, bool createMissing)
    : m_path(server.caption()), m_connection(newConnectionName()),
      m_server(std::make_shared<DatabaseServer>(server)), m_key(QStringLiteral("\"ID\""))
{
    if (!QSqlDatabase::isDriverAvailable(kServerDriver))
        throw LabelDatabaseError(QStringLiteral(
            "データベースサーバーを使えません（PostgreSQL のドライバーがありません）。"));
    QSqlError error;
    if (!openServerConnection(m_connection, server, error)) {
        closeConnection(m_connection);
        throwConnectFailure(server, error);
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    auto probe = [&] {
        QSqlQuery q = run(db, QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" LIMIT 1"), {});
        return q.lastError();
    };
    QSqlError e = probe();
    // undefined_table: ask before making it.
    if (e.nativeErrorCode() == QLatin1String("42P01")) {
        if (!createMissing) {
            db = QSqlDatabase();
            closeConnection(m_connection);
            throw LabelTableMissing(
                QStringLiteral("データベースサーバー %1 に表 \"Label_Index\" がありません。")
                    .arg(m_path));
        }
        QSqlQuery create = run(db, kServerCreate, {});
        e = create.lastError().isValid() ? create.lastError() : probe();
    }
    const bool notLabels =
        e.isValid()
            ? e.nativeErrorCode() == QLatin1String("42703")
            : !hasLabelFields(db, db.driver()->escapeIdentifier(kTable, QSqlDriver::TableName));
    if (!e.isValid() && !notLabels) {
        bool indexed = true;
        for (const QString& sql : kServerIndexDdl)
            indexed = indexed && !run(db, sql, {}).lastError().isValid();
        m_indexed = indexed;
        return;
    }
    db = QSqlDatabase();
    closeConnection(m_connection);
    if (notLabels)
        throw LabelDatabaseError(
            QStringLiteral("ラベルの表ではありません（表 \"Label_Index\" に欄 \"ID\", \"Title\", "
                           "\"Index\", \"Rear\" が必要です）。\n%1")
                .arg(m_path));
    if (connectionLost(e))
        throwConnectFailure(server, e);
    throw LabelDatabaseError(
        QStringLiteral("データベースを読めません。\n%1\n%2").arg(m_path, describe(e)));
}

LabelDatabase::~LabelDatabase()
{
    closeConnection(m_connection);
}

QString LabelDatabase::chosenCaption()
{
    QString error;
    if (const auto server = DatabaseServer::configured(&error))
        return QStringLiteral("データベースサーバー=") + server->caption();
    return QStringLiteral("データベースファイル=") + fileName();
}

std::unique_ptr<LabelDatabase>
LabelDatabase::openChosen(MessageBoxes& messages, const IndexProgress& progress, bool* retryable)
{
    if (retryable)
        *retryable = false;
    QString error;
    const std::optional<DatabaseServer> server = DatabaseServer::configured(&error);
    if (!error.isEmpty()) {
        messages.show(error, QString(), MsgIcon::Exclamation);
        return nullptr;
    }
    if (!server)
        return openInCurrentDirectory(messages, progress, retryable);
    try {
        try {
            return std::make_unique<LabelDatabase>(*server, false);
        } catch (const LabelTableMissing& e) {
            const MsgAnswer answer =
                messages.show(e.message() + QStringLiteral("\n空の表を作成しますか？"), QString(),
                              MsgIcon::Question, MsgButtons::OkCancel);
            if (answer != MsgAnswer::Ok)
                return nullptr;
            return std::make_unique<LabelDatabase>(*server, true);
        }
    } catch (const LabelDatabaseError& e) {
        if (retryable)
            *retryable = dynamic_cast<const LabelDatabaseUnavailable*>(&e) != nullptr;
        messages.show(e.message(), QString(), MsgIcon::Exclamation);
        return nullptr;
    }
}

QSqlQuery LabelDatabase::exec(const QString& sql, const QVariantList& values, const QString& what,
                              bool read) const
{
    if (m_lost)
        reconnect();
    QSqlQuery q = run(QSqlDatabase::database(m_connection, false), sql, values);
    if (!q.lastError().isValid())
        return q;
    const QSqlError error = q.lastError();
    if (m_server && connectionLost(error)) {
        // The server went away, or came back after a restart: a new connection
        // serves this reading at once; a change is left for the user to make
        // again, since whether it reached the server is not known.
        q = QSqlQuery();
        m_lost = true;
        reconnect();
        if (read) {
            q = run(QSqlDatabase::database(m_connection, false), sql, values);
            if (!q.lastError().isValid())
                return q;
            fail(what, q.lastError());
        }
        throw LabelDatabaseUnavailable(
            what + QStringLiteral("\nデータベースサーバーとの接続が切れていました。"
                                  "もう一度操作してください。\n%1")
                       .arg(m_path));
    }
    fail(what, error);
    return q;
}

void LabelDatabase::reconnect() const
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
        if (!db.open())
            throwConnectFailure(*m_server, db.lastError());
    }
    m_lost = false;
}

void LabelDatabase::createEmpty(const QString& path)
{
    const QString name = newConnectionName();
    QSqlError error;
    bool ok = openConnection(name, path, "rwc", error);
    if (ok) {
        QSqlQuery q = run(QSqlDatabase::database(name, false), kCreate, {});
        ok = !q.lastError().isValid();
        error = q.lastError();
    }
    closeConnection(name);
    if (!ok)
        throw LabelDatabaseError(QStringLiteral("データベースファイルを作成できません。\n%1\n%2")
                                     .arg(QFileInfo(path).absoluteFilePath(), describe(error)));
}

std::unique_ptr<LabelDatabase> LabelDatabase::openInCurrentDirectory(MessageBoxes& messages,
                                                                     const IndexProgress& progress,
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
            createEmpty(path);
        }
        return std::make_unique<LabelDatabase>(path, progress);
    } catch (const LabelDatabaseError& e) {
        if (retryable)
            *retryable = dynamic_cast<const LabelDatabaseUnavailable*>(&e) != nullptr;
        messages.show(e.message(), QString(), MsgIcon::Exclamation);
        return nullptr;
    }
}

void LabelDatabase::fail(const QString& what, const QSqlError& error) const
{
    if (isBusy(error))
        throw LabelDatabaseUnavailable(what + QLatin1Char('\n') + busyMessage(m_path));
    throw LabelDatabaseError(QStringLiteral("%1\n%2\n%3").arg(what, m_path, describe(error)));
}

std::optional<qint64> LabelDatabase::singleRowid(const QString& sql,
                                                 const QVariantList& values) const
{
    QSqlQuery q = exec(sql, values, QStringLiteral("データベースを読めません。"), true);
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toLongLong();
}

void LabelDatabase::moveFirst()
{
    m_current = singleRowid(
        QStringLiteral("SELECT %1 FROM \"Label_Index\" ORDER BY %1 LIMIT 1").arg(m_key), {});
}

void LabelDatabase::moveLast()
{
    m_current = singleRowid(
        QStringLiteral("SELECT %1 FROM \"Label_Index\" ORDER BY %1 DESC LIMIT 1").arg(m_key), {});
}

void LabelDatabase::moveNext()
{
    step(QStringLiteral("SELECT %1 FROM \"Label_Index\" WHERE %1 > ? ORDER BY %1 LIMIT 1")
             .arg(m_key));
}

void LabelDatabase::movePrevious()
{
    step(QStringLiteral("SELECT %1 FROM \"Label_Index\" WHERE %1 < ? ORDER BY %1 DESC LIMIT 1")
             .arg(m_key));
}

void LabelDatabase::step(const QString& sql)
{
    if (!m_current)
        moveFirst();
    else
        moveTo(singleRowid(sql, {*m_current}));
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
    QSqlQuery q = exec(QStringLiteral("SELECT \"Title\", \"Index\", \"Rear\" FROM \"Label_Index\" "
                                      "WHERE %1 = ?")
                           .arg(m_key),
                       {*m_current}, QStringLiteral("データベースを読めません。"), true);
    if (!q.next())
        return std::nullopt;
    return LabelRecord{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

void LabelDatabase::addNew(const LabelRecord& record)
{
    // The record this connection added, even if another program added one
    // after it.
    QSqlQuery q =
        exec(QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"Index\", \"Rear\") "
                            "VALUES (?, ?, ?) RETURNING %1")
                 .arg(m_key),
             {text(record.Title), text(record.Index), text(record.Rear)},
             QStringLiteral("データベースに追加できません。"), false);
    if (q.next())
        m_current = q.value(0).toLongLong();
}

void LabelDatabase::deleteCurrent()
{
    if (!m_current)
        return;
    exec(QStringLiteral("DELETE FROM \"Label_Index\" WHERE %1 = ?").arg(m_key), {*m_current},
         QStringLiteral("データベースから削除できません。"), false);
    m_current.reset();
}

void LabelDatabase::setCurrentTitle(const QString& title)
{
    if (!m_current)
        return;
    exec(QStringLiteral("UPDATE \"Label_Index\" SET \"Title\" = ? WHERE %1 = ?").arg(m_key),
         {text(title), *m_current}, QStringLiteral("データベースに書き込めません。"), false);
}

void LabelDatabase::buildSearchIndex(const IndexProgress& progress)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    auto ok = [&](const QString& sql, const QVariantList& values = {}) {
        return !run(db, sql, values).lastError().isValid();
    };
    const auto complete = [&] {
        QSqlQuery present = run(
            db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?)"),
            {kSearchIndexObjects[0], kSearchIndexObjects[1], kSearchIndexObjects[2],
             kSearchIndexObjects[3], kSearchIndexObjects[4]});
        return present.next() && present.value(0).toInt() == kSearchIndexObjects.size();
    };
    if (complete()) {
        m_indexed = true;
        return;
    }
    // The index refers to records by rowid, and VACUUM renumbers the rowids of
    // a table without an INTEGER PRIMARY KEY: such a table is searched record
    // by record instead.
    QSqlQuery columns = run(db, QStringLiteral("PRAGMA table_info(\"Label_Index\")"), {});
    int keys = 0;
    bool integerKey = false;
    while (columns.next()) {
        if (columns.value(5).toInt() > 0) {
            ++keys;
            integerKey = columns.value(2).toString().compare(QLatin1String("INTEGER"),
                                                             Qt::CaseInsensitive) == 0;
        }
    }
    columns = QSqlQuery();
    if (keys != 1 || !integerKey)
        return;
    // All or nothing: a build cut short leaves the file as it was. A file that
    // cannot take the index (read-only, held by another program) is searched
    // without it, and indexed on a later open.
    if (!ok(QStringLiteral("BEGIN IMMEDIATE")))
        return;
    // Another program opening the file at the same time may have built it
    // while this one waited.
    if (complete()) {
        m_indexed = ok(QStringLiteral("COMMIT"));
        if (!m_indexed)
            ok(QStringLiteral("ROLLBACK"));
        return;
    }
    bool built = true;
    for (const QString& name : kSearchIndexObjects.mid(1, 3))
        built = built && ok(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(name));
    built = built && ok(QStringLiteral("DROP INDEX IF EXISTS \"Label_Index_Title\""));
    built = built && ok(QStringLiteral("DROP TABLE IF EXISTS \"Label_Index_Search\""));
    for (const QString& sql : kSearchIndexDdl)
        built = built && ok(sql);
    QSqlQuery total = run(db, QStringLiteral("SELECT COUNT(*) FROM \"Label_Index\""), {});
    const qint64 records = total.next() ? total.value(0).toLongLong() : 0;
    total = QSqlQuery();
    qint64 done = 0;
    std::optional<qint64> from;
    while (built && done < records) {
        if (progress)
            progress(done, records);
        const QString after = from ? QStringLiteral("WHERE rowid > ?") : QString();
        const QVariantList at = from ? QVariantList{*from} : QVariantList{};
        QSqlQuery end = run(
            db,
            QStringLiteral("SELECT MAX(rowid), COUNT(*) FROM (SELECT rowid FROM \"Label_Index\" "
                           "%1 ORDER BY rowid LIMIT %2)")
                .arg(after)
                .arg(kIndexBatch),
            at);
        if (!end.next() || end.value(1).toLongLong() == 0)
            break;
        const qint64 last = end.value(0).toLongLong();
        const qint64 batch = end.value(1).toLongLong();
        end = QSqlQuery();
        QVariantList range = at;
        range << last;
        built =
            ok(QStringLiteral("INSERT INTO \"Label_Index_Search\" (rowid, \"Title\", \"Index\") "
                              "SELECT rowid, \"Title\", \"Index\" FROM \"Label_Index\" %1 %2 "
                              "rowid <= ?")
                   .arg(after, from ? QStringLiteral("AND") : QStringLiteral("WHERE")),
               range);
        done += batch;
        from = last;
    }
    if (built && ok(QStringLiteral("COMMIT"))) {
        if (progress)
            progress(records, records);
        m_indexed = true;
        return;
    }
    ok(QStringLiteral("ROLLBACK"));
}

std::optional<qint64> LabelDatabase::search(const QString& text, SearchFields fields,
                                            std::optional<qint64> after) const
{
    // The text is bound, never spliced into the statement. Both engines decide
    // with the same LIKE over texts whose letters A-Z alone are folded: SQLite's
    // LIKE folds just those by itself, the server's lower() under the "C"
    // collation likewise. An index only proposes candidates, in key order, so
    // that the records found are the same with it or without it.
    const QString pattern = containsPattern(foldAscii(text));
    const auto fold = [&](const char* field) {
        const QString column = QStringLiteral("t.\"%1\"").arg(QLatin1String(field));
        return m_server ? QStringLiteral("lower(%1 COLLATE \"C\")").arg(column) : column;
    };
    QVariantList values;
    QString sql;
    QString key = QStringLiteral("t.") + m_key;
    if (!m_server && m_indexed && indexCanFind(text)) {
        key = QStringLiteral("\"Label_Index_Search\".rowid");
        sql = QStringLiteral("SELECT %1 FROM \"Label_Index_Search\" JOIN \"Label_Index\" t "
                             "ON t.rowid = %1 WHERE \"Label_Index_Search\" MATCH ? AND ")
                  .arg(key);
        values << (fields == SearchFields::Title ? QStringLiteral("\"Title\" : ") : QString()) +
                      phrase(text);
    } else if (!m_server && m_indexed && fields == SearchFields::Title) {
        // Every title is read either way; the smallest rowid among the matches
        // is the first one.
        sql = QStringLiteral("SELECT MIN(%1) FROM \"Label_Index\" t INDEXED BY "
                             "\"Label_Index_Title\" WHERE ")
                  .arg(key);
    } else {
        sql = QStringLiteral("SELECT %1 FROM \"Label_Index\" t WHERE ").arg(key);
    }
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    if (fields == SearchFields::Title) {
        sql += fold("Title") + like;
        values << pattern;
    } else {
        sql += QLatin1Char('(') + fold("Title") + like + QStringLiteral(" OR ") + fold("Index") +
               like + QLatin1Char(')');
        values << pattern << pattern;
    }
    if (after) {
        sql += QStringLiteral(" AND %1 > ?").arg(key);
        values << *after;
    }
    if (!sql.startsWith(QLatin1String("SELECT MIN")))
        sql += QStringLiteral(" ORDER BY %1 LIMIT 1").arg(key);
    return singleRowid(sql, values);
}

bool LabelDatabase::findFirst(const QString& text, SearchFields fields)
{
    return moveTo(search(text, fields, std::nullopt));
}

bool LabelDatabase::findNext(const QString& text, SearchFields fields)
{
    if (!m_current)
        return findFirst(text, fields);
    return moveTo(search(text, fields, m_current));
}

int LabelDatabase::count() const
{
    QSqlQuery q = exec(QStringLiteral("SELECT COUNT(*) FROM \"Label_Index\""), {},
                       QStringLiteral("データベースを読めません。"), true);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace tavori
