/*
 * Opens an existing SQLite file, checks that it holds the label table and writes the statements
 * that find the next record containing a text. The constructor settles whether the table can take
 * a search index; buildIndexStep() creates that index on one call and fills it batch by batch on
 * later ones, while indexState() reads the progress back from the file. search() asks indexState()
 * first and goes through the trigram tables when they are complete, or else scans the label table
 * alone. A failed step sets m_refused, which ends building for the life of the object.
 */
#include "document/database/SqliteEngine.h"

#include "document/database/LabelDatabaseError.h"
#include "platform/SystemReason.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>

namespace tavori {

namespace {
const QString kDriver = QStringLiteral("QSQLITE");
// INTEGER PRIMARY KEY makes "ID" another name for the rowid, which is what canTakeIndex() demands
// before an index may be built.
const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS \"Label_Index\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\"Title\" TEXT, \"Index\" TEXT, \"Rear\" TEXT)");

// The search index's objects: the title and track-list trigram tables, the
// state of the build and the triggers.
const QString kTitles = QStringLiteral("Label_Index_Find_Title");
const QString kTracks = QStringLiteral("Label_Index_Find_Tracks");
// Holds one row, "First", "Done" and "Upto"; that the table exists at all is the sign that a build
// has begun.
const QString kBuild = QStringLiteral("Label_Index_Find_Build");
// indexDdl() takes these by position: insert, delete, update.
const QStringList kTriggers{QStringLiteral("Label_Index_Find_ai"),
                            QStringLiteral("Label_Index_Find_ad"),
                            QStringLiteral("Label_Index_Find_au")};
// What earlier versions made: one trigram table over both fields.
const QString kOldTable = QStringLiteral("Label_Index_Search");
const QStringList kOldTriggers{QStringLiteral("Label_Index_Search_ai"),
                               QStringLiteral("Label_Index_Search_ad"),
                               QStringLiteral("Label_Index_Search_au")};
// Records indexed in one step: a fraction of a second each.
constexpr int kIndexBatch = 2000;

// Whether a record is in the part of the table the index already holds: the
// records before the build's position, and every record added after it began.
QString indexed(const char* row)
{
    // With "Done" 2000 and "Upto" 5000, rows 1500 and 5001 count as indexed and row 3000 does not:
    // the triggers pass it over, and a later step reads its text as it then stands.
    return QStringLiteral("(%1.rowid <= \"Done\" OR %1.rowid > \"Upto\")").arg(QLatin1String(row));
}

QStringList indexDdl()
{
    // The build table has one row, so selecting from it with the condition inserts the record once
    // or not at all.
    const QString add = QStringLiteral(
        "INSERT INTO \"%1\" (rowid, \"Title\") SELECT new.rowid, new.\"Title\" FROM \"%3\" WHERE "
        "%4; INSERT INTO \"%2\" (rowid, \"Index\") SELECT new.rowid, new.\"Index\" FROM \"%3\" "
        "WHERE %4;");
    // An FTS5 table with outside content cannot look up what it indexed, so 'delete' must be given
    // the old text. Sending it for a record not yet indexed would damage the index, hence the same
    // condition.
    const QString remove = QStringLiteral(
        "INSERT INTO \"%1\" (\"%1\", rowid, \"Title\") SELECT 'delete', old.rowid, old.\"Title\" "
        "FROM \"%3\" WHERE %4; INSERT INTO \"%2\" (\"%2\", rowid, \"Index\") SELECT 'delete', "
        "old.rowid, old.\"Index\" FROM \"%3\" WHERE %4;");
    const QString added = add.arg(kTitles, kTracks, kBuild, indexed("new"));
    const QString removed = remove.arg(kTitles, kTracks, kBuild, indexed("old"));
    // Run in this order: the triggers name the three tables, and the build row needs its table.
    // Rowids 5 to 900 give "First" and "Done" 4 and "Upto" 900; an empty table gives 0 for all
    // three, which counts as complete at once. The update trigger removes the old text before it
    // adds the new.
    return {
        QStringLiteral("CREATE VIRTUAL TABLE \"%1\" USING fts5(\"Title\", content='Label_Index', "
                       "content_rowid='rowid', tokenize='trigram', columnsize=0)")
            .arg(kTitles),
        QStringLiteral("CREATE VIRTUAL TABLE \"%1\" USING fts5(\"Index\", content='Label_Index', "
                       "content_rowid='rowid', tokenize='trigram', detail='none', columnsize=0)")
            .arg(kTracks),
        QStringLiteral("CREATE TABLE \"%1\" (\"First\" INTEGER, \"Done\" INTEGER, \"Upto\" "
                       "INTEGER)")
            .arg(kBuild),
        QStringLiteral("INSERT INTO \"%1\" SELECT COALESCE(MIN(rowid), 1) - 1, "
                       "COALESCE(MIN(rowid), 1) - 1, COALESCE(MAX(rowid), 0) FROM \"Label_Index\"")
            .arg(kBuild),
        QStringLiteral("CREATE TRIGGER \"%1\" AFTER INSERT ON \"Label_Index\" BEGIN %2 END")
            .arg(kTriggers[0], added),
        QStringLiteral("CREATE TRIGGER \"%1\" AFTER DELETE ON \"Label_Index\" BEGIN %2 END")
            .arg(kTriggers[1], removed),
        QStringLiteral("CREATE TRIGGER \"%1\" AFTER UPDATE ON \"Label_Index\" BEGIN %2 %3 END")
            .arg(kTriggers[2], removed, added),
    };
}

// The file as an SQLite URI, so that opening never creates it unless asked.
QString uri(const QString& path, const char* mode)
{
    // Full encoding keeps a "?", "#" or "%" in the path from being read as part of the URI's
    // syntax.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=") + QLatin1String(mode);
}

// Sets error only on failure. The connection stays registered under its name even then, so the
// caller has to close it either way.
bool openConnection(const QString& name, const QString& path, const char* mode, int busyTimeoutMs,
                    QSqlError& error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    db.setDatabaseName(uri(path, mode));
    // Has to come before open(), which reads the options. Without QSQLITE_OPEN_URI the driver
    // would take the whole URI for a file name.
    db.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeoutMs));
    if (db.open())
        return true;
    error = db.lastError();
    return false;
}

QString busyMessage(const QString& path)
{
    return QStringLiteral("データベースは他のプログラムが使用中のため、今は使えません。\n%1\n"
                          "しばらくしてから、もう一度操作してください。")
        .arg(path);
}

QString describe(const QSqlError& error)
{
    // An error without a code is treated as the general Error, which has no case here and so goes
    // on to the texts below.
    switch (sqliteCode(error).value_or(SqliteCode::Error)) {
    case SqliteCode::Full:
        return QStringLiteral("ディスクの空き容量が足りません");
    case SqliteCode::ReadOnly:
        return QStringLiteral("読み取り専用のため書き込めません");
    case SqliteCode::Perm:
        return QStringLiteral("アクセスが許可されていません");
    case SqliteCode::CantOpen:
        return QStringLiteral("データベースファイルを開けません");
    case SqliteCode::Corrupt:
        return QStringLiteral("データベースのファイルが壊れています");
    case SqliteCode::NotADb:
        return QStringLiteral("データベースのファイルではありません");
    case SqliteCode::IoErr:
        return QStringLiteral("ファイルを読み書きできません");
    default:
        break;
    }
    // A changed text means that a readable reason was found; otherwise Qt's own text is used, and
    // a fixed sentence when that is empty.
    const QString reason = readableReason(error.databaseText());
    if (reason != error.databaseText())
        return reason;
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("原因のわからないエラーです") : text;
}

// The fields a label table needs. Checked by name: SQLite would take a quoted
// name that is no column for a string.
bool hasLabelFields(const QSqlDatabase& db)
{
    // A missing table gives an empty record, so the first name already fails. The names are
    // compared without regard to letter case.
    const QSqlRecord fields = db.record(QStringLiteral("Label_Index"));
    for (const char* name : {"Title", "Index", "Rear"}) {
        if (!fields.contains(QLatin1String(name)))
            return false;
    }
    return true;
}

// The search text as an FTS5 phrase, which matches it as one run of
// characters; a double quote inside is doubled.
QString phrase(const QString& text)
{
    // The text 5" mix becomes "5"" mix", outer quotes included.
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Every trigram of text, each a phrase of its own: what a table without
// positions can be asked for.
QString trigrams(const QString& text)
{
    // Counted in code points, as the tokenizer counts, so that a surrogate pair is not split.
    // "abcd" gives "abc" AND "bcd"; fewer than three characters give an empty string.
    const QList<uint> points = QStringView(text).toUcs4();
    QStringList parts;
    for (qsizetype i = 0; i + 3 <= points.size(); ++i) {
        // Three characters are a single token, the longest phrase a detail='none' table accepts.
        // "abcxbcd" therefore also answers a search for "abcd", and the LIKE has to drop it.
        const QString part =
            phrase(QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[i]), 3));
        if (!parts.contains(part))
            parts << part;
    }
    return parts.join(QStringLiteral(" AND "));
}

// Names the backslash as the escape, so that a % or _ written after one stands for itself.
const QString kLike = QStringLiteral(" LIKE ? ESCAPE '\\'");
} // namespace

std::optional<SqliteCode> sqliteCode(const QSqlError& error)
{
    bool number = false;
    // Extended codes keep the primary one in the low byte: 261 & 0xff is 5, Busy.
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    if (!number || code == 0)
        return std::nullopt;
    // A code without an enumerator, such as 19, is passed on as it is, so a switch over the result
    // needs a default.
    return static_cast<SqliteCode>(code);
}

// The path is checked before the connection is opened, so that a folder or a missing file gets a
// message of its own.
SqliteEngine::SqliteEngine(const QString& path, int busyTimeoutMs)
    : DatabaseEngine(newConnectionName(), QFileInfo(path).absoluteFilePath())
{
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        throw LabelDatabaseError(
            QStringLiteral("データベースを使えません（SQLite のドライバーがありません）。"));
    const QFileInfo file(where());
    if (file.isDir())
        throw LabelDatabaseError(
            QStringLiteral("データベース %1 はファイルではなくフォルダーです。\n%2")
                .arg(file.fileName(), where()));
    if (file.exists() && !file.isFile())
        throw LabelDatabaseError(
            QStringLiteral("データベース %1 は通常のファイルではありません。\n%2")
                .arg(file.fileName(), where()));
    if (!file.exists())
        throw LabelDatabaseError(
            QStringLiteral("データベースファイルがありません。\n%1").arg(where()));
    QSqlError error;
    if (!openConnection(connection(), where(), "rw", busyTimeoutMs, error)) {
        // The destructor does not run when a constructor throws, so each failure after this point
        // closes the connection itself.
        closeConnection(connection());
        throw LabelDatabaseError(QStringLiteral("データベースファイルを開けません。\n%1\n%2")
                                     .arg(where(), describe(error)));
    }
    // SQLite reads little of a file on opening it, so a wrong or locked one may show only at the
    // first query. An empty label table gives no row but no error either, and passes.
    QSqlQuery probe = runStatement(
        connection(), {QStringLiteral("SELECT rowid FROM \"Label_Index\" LIMIT 1"), {}});
    // Copied before the query is reset; the reset ends the statement, so that nothing holds the
    // connection when it is closed.
    const QSqlError e = probe.lastError();
    probe = QSqlQuery();
    const std::optional<SqliteCode> code = sqliteCode(e);
    // "no such table", a table without rowids and a file of another kind all
    // mean that this is not a file of labels.
    const bool notLabels = e.isValid()
                               ? (code == SqliteCode::NotADb || code == SqliteCode::Error)
                               : !hasLabelFields(QSqlDatabase::database(connection(), false));
    if (!e.isValid() && !notLabels) {
        m_keyed = canTakeIndex();
        return;
    }
    closeConnection(connection());
    // A lock may pass, so it has an exception type of its own, as in fail(). Codes that say
    // nothing about the contents, such as IoErr, reach the last throw.
    if (code == SqliteCode::Busy || code == SqliteCode::Locked)
        throw LabelDatabaseUnavailable(busyMessage(where()));
    if (notLabels)
        throw LabelDatabaseError(
            QStringLiteral("ラベルのデータベースではありません（表 \"Label_Index\" と"
                           "欄 \"Title\", \"Index\", \"Rear\" が必要です）。\n%1%2")
                .arg(where(), e.isValid() ? QLatin1Char('\n') + describe(e) : QString()));
    throw LabelDatabaseError(
        QStringLiteral("データベースファイルを開けません。\n%1\n%2").arg(where(), describe(e)));
}

SqliteEngine::~SqliteEngine()
{
    closeConnection(connection());
}

void SqliteEngine::createEmpty(const QString& path)
{
    const QString name = newConnectionName();
    QSqlError error;
    bool ok = openConnection(name, path, "rwc", 5000, error);
    if (ok) {
        // The query lives in this inner block so that it is gone before the connection is closed.
        QSqlQuery q = runStatement(name, {kCreate, {}});
        ok = !q.lastError().isValid();
        error = q.lastError();
    }
    closeConnection(name);
    if (!ok)
        throw LabelDatabaseError(QStringLiteral("データベースファイルを作成できません。\n%1\n%2")
                                     .arg(QFileInfo(path).absoluteFilePath(), describe(error)));
}

void SqliteEngine::fail(const QString& what, const QSqlError& error) const
{
    const std::optional<SqliteCode> code = sqliteCode(error);
    if (code == SqliteCode::Busy || code == SqliteCode::Locked)
        throw LabelDatabaseUnavailable(what + QLatin1Char('\n') + busyMessage(where()));
    throw LabelDatabaseError(QStringLiteral("%1\n%2\n%3").arg(what, where(), describe(error)));
}

bool SqliteEngine::canTakeIndex() const
{
    // The index refers to records by rowid, and VACUUM renumbers the rowids of
    // a table without an INTEGER PRIMARY KEY: such a table is searched record
    // by record instead.
    QSqlQuery columns =
        runStatement(connection(), {QStringLiteral("PRAGMA table_info(\"Label_Index\")"), {}});
    int keys = 0;
    bool integerKey = false;
    while (columns.next()) {
        // Column 5 is the place in the primary key, from 1, or 0 outside it. A key over two
        // columns gives keys == 2 and is refused, since neither column is then the rowid. Column 2
        // is the declared type; "INT" is refused too, as only "INTEGER" makes the column the
        // rowid.
        if (columns.value(5).toInt() > 0) {
            ++keys;
            integerKey = columns.value(2).toString().compare(QLatin1String("INTEGER"),
                                                             Qt::CaseInsensitive) == 0;
        }
    }
    return keys == 1 && integerKey;
}

IndexBuildState SqliteEngine::indexState() const
{
    IndexBuildState state;
    state.possible = m_keyed && !m_refused;
    // Once seen complete, the state is answered from memory, which spares each search the two
    // queries below.
    if (m_complete) {
        state.complete = true;
        return state;
    }
    QStringList names = kTriggers;
    names << kTitles << kTracks << kBuild;
    QSqlQuery present = runStatement(
        connection(),
        {QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?, ?)"),
         {names[0], names[1], names[2], names[3], names[4], names[5]}});
    const int objects = present.next() ? present.value(0).toInt() : 0;
    present = QSqlQuery();
    QSqlQuery build = runStatement(
        connection(),
        {QStringLiteral("SELECT \"First\", \"Done\", \"Upto\" FROM \"%1\"").arg(kBuild), {}});
    // Without a build table the query fails and there is no row, so done and total keep their
    // initial values; the object count then rules out completeness.
    if (build.next()) {
        // Progress is counted from "First": 4, 2004 and 5004 give 2000 of 5000. These are
        // distances between rowids, not numbers of records, so gaps count too.
        const qint64 first = build.value(0).toLongLong();
        state.done = build.value(1).toLongLong() - first;
        state.total = build.value(2).toLongLong() - first;
    }
    state.complete = objects == names.size() && state.done >= state.total;
    m_complete = state.complete;
    return state;
}

// Creates the index's objects in one transaction, so that the file gets all of them or none; no
// existing record is indexed yet.
void SqliteEngine::startIndex()
{
    const auto ok = [&](const QString& sql) {
        return !runStatement(connection(), {sql, {}}).lastError().isValid();
    };
    // Takes the write lock at once, so that no other program can begin a build between the check
    // and the creation.
    if (!ok(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_refused = true;
        return;
    }
    QSqlQuery started = runStatement(
        connection(),
        {QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"), {kBuild}});
    // Another program opening the file at the same time may have begun it.
    const bool begun = started.next() && started.value(0).toInt() > 0;
    // Ended here because SQLite will not drop a table while a statement is still being read on the
    // connection.
    started = QSqlQuery();
    bool built = true;
    if (!begun) {
        // Leftovers under the new names go as well, or the CREATE statements would fail on them.
        // After the first failure, built keeps the remaining statements from running.
        for (const QString& name : kOldTriggers + kTriggers)
            built = built && ok(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(name));
        for (const QString& name : {kOldTable, kTitles, kTracks})
            built = built && ok(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(name));
        for (const QString& sql : indexDdl())
            built = built && ok(sql);
    }
    if (built && ok(QStringLiteral("COMMIT")))
        return;
    ok(QStringLiteral("ROLLBACK"));
    m_refused = true;
}

// Does one short piece of work and returns the state, so a caller can repeat it until the state is
// complete or no longer possible. Rowids 1 to 5000 take four calls: one to create the objects,
// then up to 2000, 4000 and 5000.
IndexBuildState SqliteEngine::buildIndexStep()
{
    IndexBuildState state = indexState();
    if (state.complete || !state.possible)
        return state;
    QSqlQuery begun = runStatement(
        connection(),
        {QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"), {kBuild}});
    const bool started = begun.next() && begun.value(0).toInt() > 0;
    begun = QSqlQuery();
    if (!started) {
        startIndex();
        return indexState();
    }
    const auto ok = [&](const QString& sql, const QVariantList& values = {}) {
        return !runStatement(connection(), {sql, values}).lastError().isValid();
    };
    // "Done" is read under the same lock as the rows are added; otherwise two programs could index
    // one batch twice.
    if (!ok(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_refused = true;
        return indexState();
    }
    bool built = true;
    // The limit counts records, not rowids, so wide gaps do not make for empty steps.
    QSqlQuery where = runStatement(
        connection(),
        {QStringLiteral("SELECT \"Done\", \"Upto\", (SELECT MAX(rowid) FROM (SELECT rowid FROM "
                        "\"Label_Index\" WHERE rowid > \"Done\" AND rowid <= \"Upto\" ORDER BY "
                        "rowid LIMIT %2)) FROM \"%1\"")
             .arg(kBuild)
             .arg(kIndexBatch),
         {}});
    built = where.next();
    const qint64 done = where.value(0).toLongLong();
    const qint64 upto = where.value(1).toLongLong();
    // NULL means that no record is left up to "Upto", for instance after deletions; going straight
    // there lets the build finish.
    const qint64 to = where.value(2).isNull() ? upto : where.value(2).toLongLong();
    where = QSqlQuery();
    const QVariantList range{done, to};
    built = built &&
            ok(QStringLiteral("INSERT INTO \"%1\" (rowid, \"Title\") SELECT rowid, \"Title\" FROM "
                              "\"Label_Index\" WHERE rowid > ? AND rowid <= ?")
                   .arg(kTitles),
               range);
    built = built &&
            ok(QStringLiteral("INSERT INTO \"%1\" (rowid, \"Index\") SELECT rowid, \"Index\" FROM "
                              "\"Label_Index\" WHERE rowid > ? AND rowid <= ?")
                   .arg(kTracks),
               range);
    // Moves in the same transaction as the rows, since the triggers rely on "Done" to tell what
    // the index holds.
    built = built && ok(QStringLiteral("UPDATE \"%1\" SET \"Done\" = ?").arg(kBuild), {to});
    if (!(built && ok(QStringLiteral("COMMIT")))) {
        ok(QStringLiteral("ROLLBACK"));
        m_refused = true;
    }
    return indexState();
}

// Gives one statement that finds the lowest matching rowid, above after when that is set.
std::vector<SqlStatement> SqliteEngine::search(const QString& text, SearchFields fields,
                                               std::optional<qint64> after) const
{
    // SQLite's LIKE folds A-Z alone, as the search does. The trigram tables
    // fold more (full-width letters, accents' cases) and so only propose
    // candidates, which the LIKE over the table decides, in rowid order.
    const QString pattern = containsPattern(foldAscii(text));
    const bool indexed = m_keyed && indexState().complete;
    // Adds its value as it writes its "?". Values are bound by position, so it must be called when
    // the values of all earlier marks are already in the list.
    const auto later = [&](const QString& key, QVariantList& values) {
        if (!after)
            return QString();
        values << *after;
        return QStringLiteral(" AND %1 > ?").arg(key);
    };
    if (indexed && trigramsCanFind(text)) {
        // Finds the first match in one trigram table; its values go in as match, pattern and then
        // after. The table's rowid is the record's own, so the join needs no other key.
        const auto branch = [&](const QString& table, const char* field, const QString& match,
                                QVariantList& values) {
            const QString key = QStringLiteral("\"%1\".rowid").arg(table);
            values << match << pattern;
            const QString sql =
                QStringLiteral("SELECT %1 AS id FROM \"%2\" JOIN \"Label_Index\" t ON t.rowid = "
                               "%1 WHERE \"%2\" MATCH ? AND t.\"%3\"")
                    .arg(key, table, QLatin1String(field)) +
                kLike;
            return sql + later(key, values) + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(key);
        };
        SqlStatement s;
        // Built before the track branch because both append to s.values, and the titles come first
        // in the union.
        const QString titles = branch(kTitles, "Title", phrase(text), s.values);
        if (fields == SearchFields::Title) {
            s.sql = titles;
        } else {
            // MIN picks the earlier of the two branches' hits. When neither has one, the result is
            // a single row holding NULL, not an empty result as in the other forms.
            const QString tracks = branch(kTracks, "Index", trigrams(text), s.values);
            s.sql = QStringLiteral("SELECT MIN(id) FROM (SELECT id FROM (%1) UNION ALL SELECT id "
                                   "FROM (%2))")
                        .arg(titles, tracks);
        }
        return {s};
    }
    SqlStatement s;
    s.values << pattern;
    // The parentheses matter: AND binds tighter than OR, so without them the rowid condition would
    // apply to the "Index" test alone.
    s.sql = QStringLiteral("SELECT rowid FROM \"Label_Index\" WHERE (\"Title\"") + kLike;
    if (fields == SearchFields::TitleOrIndex) {
        s.sql += QStringLiteral(" OR \"Index\"") + kLike;
        s.values << pattern;
    }
    s.sql += QLatin1Char(')') + later(QStringLiteral("rowid"), s.values) +
             QStringLiteral(" ORDER BY rowid LIMIT 1");
    return {s};
}

QString SqliteEngine::explain(const SqlStatement& statement) const
{
    // Bound with the statement's own values; column 3 of each plan row is its readable text.
    QSqlQuery q = runStatement(
        connection(), {QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.values});
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace tavori
