#pragma once

#include "document/database/LabelDatabaseError.h"
#include "document/database/SearchText.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;

namespace tavori {

class MessageBoxes;
struct DatabaseServer;
class DatabaseEngine;
struct SqlStatement;

// The texts of one stored label. A field without a value reads as empty.
struct LabelRecord
{
    QString Title;
    QString Index;
    QString Rear;
    bool operator==(const LabelRecord&) const = default;
};

// Told while the search index of a file is being built: records done so far
// out of total.
using IndexProgress = std::function<void(qint64 done, qint64 total)>;

// How long a statement waits for another program's lock before it gives up:
// five seconds, or the milliseconds in TAVORI_DATABASE_WAIT_MS.
int defaultDatabaseWaitMs();

// How a label database is opened.
struct DatabaseOptions
{
    int busyTimeoutMs = defaultDatabaseWaitMs();
    // Whether opening builds the whole search index before it returns
    // (progress told). Otherwise the caller builds it with buildIndexStep()
    // whenever it likes (a file in steps, a server in the background), and
    // until it is complete the records are searched one by one.
    bool indexWhileOpening = true;
    IndexProgress progress;
};

// The label database: an SQLite file with the table "Label_Index" and its text
// fields "Title", "Index" and "Rear", worked like a record set with one current
// record. Records come in the order they were added. The file is shared: each
// instance has a connection of its own that waits for another program's write
// instead of failing, and every change is written at once.
//
// Searches go through trigram indexes of the title and the index, kept in step
// by triggers (see SqliteEngine), built when a file without them is opened. The
// file stays an ordinary SQLite file whose "Label_Index" any tool can read.
//
// The same table can live on a PostgreSQL server instead (see DatabaseServer
// and ServerEngine), with "ID" as its key; every command and search behaves as
// with the file.
//
// A change is reported done only once its transaction has committed: a write
// that fails throws, and the record set is as it was.
class LabelDatabase
{
public:
    static QString fileName() { return QStringLiteral("Tavodb.mdb"); }

    // Opens an existing label database, building its search index when it has
    // none (progress is told while that runs). Throws LabelDatabaseError when
    // the file is missing, cannot be opened, or holds no label table.
    explicit LabelDatabase(const QString& path, const IndexProgress& progress = {});
    LabelDatabase(const QString& path, const DatabaseOptions& options);
    // Opens the label table on a PostgreSQL server, making it when it is
    // missing and createMissing says so (LabelTableMissing otherwise). A server
    // that cannot be reached throws LabelDatabaseUnavailable.
    LabelDatabase(const DatabaseServer& server, bool createMissing,
                  const DatabaseOptions& options = {});
    ~LabelDatabase();
    LabelDatabase(const LabelDatabase&) = delete;
    LabelDatabase& operator=(const LabelDatabase&) = delete;

    // Creates a database with an empty label table at path (an existing label
    // database is left as it is). Throws LabelDatabaseError.
    static void createEmpty(const QString& path);

    // Opens fileName() in the current directory. When it does not exist, asks
    // whether to create an empty one there; every failure is told through
    // messages. Null when no database was opened; retryable then says whether
    // the database was only unavailable for the moment.
    static std::unique_ptr<LabelDatabase>
    openInCurrentDirectory(MessageBoxes& messages, const DatabaseOptions& options = {},
                           bool* retryable = nullptr);

    // The database the user has chosen: the server named by TAVORI_DATABASE
    // or the program's settings (asking before making its label table), else
    // fileName() in the current directory as openInCurrentDirectory does.
    static std::unique_ptr<LabelDatabase> openChosen(MessageBoxes& messages,
                                                     const DatabaseOptions& options = {},
                                                     bool* retryable = nullptr);
    // How the dialog names the database openChosen opens.
    static QString chosenCaption();

    // The file's absolute path, or the server's host and database.
    const QString& path() const;
    bool onServer() const { return m_onServer; }
    const QString& connectionName() const;

    // The record set. A move that finds no record leaves the current one, except
    // that moveFirst and moveLast on an empty table leave none current.
    bool hasCurrent() const { return m_current.has_value(); }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // The current record; none when there is no current record or another
    // program has deleted it.
    std::optional<LabelRecord> currentRecord() const;

    // The place of the current record in key order and the number of records
    // (3 of 120); none when there is no current record.
    std::optional<std::pair<qint64, qint64>> position() const;

    // Stores a new record and makes it current.
    void addNew(const LabelRecord& record);
    // Deletes the current record; none is current afterwards.
    void deleteCurrent();
    // Writes the title of the current record.
    void setCurrentTitle(const QString& title);

    // Make current the first record, or the next after the current one, whose
    // title (or index) contains text; text is matched literally. Return false
    // and leave the current record when none does. Letters A-Z match a-z; every
    // other character matches only itself (full-width and half-width differ).
    bool findFirst(const QString& text, SearchFields fields = SearchFields::Title);
    bool findNext(const QString& text, SearchFields fields = SearchFields::Title);

    int count() const;

    // Whether searches of three characters or more use the trigram index
    // (a file that cannot take one is searched record by record).
    bool hasSearchIndex() const;
    // Builds the search index one step further (a fraction of a second);
    // each step is kept, so that a build cut short goes on from there on a
    // later open. False once there is nothing more to do: the index is
    // complete, or the database cannot take it.
    bool buildIndexStep(qint64* done = nullptr, qint64* total = nullptr);
    // Stops a build that runs beside the program (the server's, which makes
    // its indexes on a connection of its own); a later open begins it again.
    void stopIndexBuild();
    // How the engine would run the search (for tests and benchmarks).
    QString explainSearch(const QString& text, SearchFields fields) const;

private:
    std::optional<qint64> singleRowid(const SqlStatement& statement) const;
    // From the current record to the one sql finds (its one value the current key);
    // with none current, to the first.
    void step(const QString& sql);
    // Makes rowid current when there is one; false when there is none.
    bool moveTo(std::optional<qint64> rowid);
    // Runs one reading statement; a failure throws with what in front. On a
    // server whose connection has gone, connects again and reads once more.
    QSqlQuery read(const SqlStatement& statement, const QString& what) const;
    // Runs one change in a transaction of its own and returns the first value
    // it gives back; it has happened only when this returns.
    std::optional<qint64> write(const SqlStatement& statement, const QString& what);
    void reconnectIfLost() const;
    void buildWholeIndex(const IndexProgress& progress);
    std::optional<qint64> search(const QString& text, SearchFields fields,
                                 std::optional<qint64> after) const;

    std::unique_ptr<DatabaseEngine> m_engine;
    bool m_onServer = false;
    std::optional<qint64> m_current;
    mutable bool m_lost = false;
};

} // namespace tavori
