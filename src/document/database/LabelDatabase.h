#pragma once

#include "platform/ReadableError.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QSqlError;
class QSqlQuery;

namespace tavori {

class MessageBoxes;
struct DatabaseServer;

// The label database could not be opened, read or written; the message says
// why in words a person can read.
class LabelDatabaseError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

// The database is there but cannot be used for the moment: another program
// holds it locked, or its server cannot be reached. A later try may succeed.
class LabelDatabaseUnavailable : public LabelDatabaseError
{
public:
    using LabelDatabaseError::LabelDatabaseError;
};

// The server holds no label table (yet).
class LabelTableMissing : public LabelDatabaseError
{
public:
    using LabelDatabaseError::LabelDatabaseError;
};

// The texts of one stored label. A field without a value reads as empty.
struct LabelRecord
{
    QString Title;
    QString Index;
    QString Rear;
    bool operator==(const LabelRecord&) const = default;
};

// Where a search looks: the title alone, or the title and the index.
enum class SearchFields
{
    Title,
    TitleOrIndex
};

// Told while the search index of a file is being built: records done so far
// out of total.
using IndexProgress = std::function<void(qint64 done, qint64 total)>;

// The label database: an SQLite file with the table "Label_Index" and its text
// fields "Title", "Index" and "Rear", worked like a record set with one current
// record. Records come in the order they were added. The file is shared: each
// instance has a connection of its own that waits for another program's write
// instead of failing, and every change is written at once.
//
// Searches go through a trigram index of the title and the index
// ("Label_Index_Search", kept in step by triggers), built when a file without
// it is first opened. The file stays an ordinary SQLite file whose
// "Label_Index" any tool can read.
//
// The same table can live on a PostgreSQL server instead (see DatabaseServer),
// with "ID" as its key; every command and search behaves as with the file.
class LabelDatabase
{
public:
    static QString fileName() { return QStringLiteral("Tavodb.mdb"); }

    // Opens an existing label database, building its search index when it has
    // none (progress is told while that runs). Throws LabelDatabaseError when
    // the file is missing, cannot be opened, or holds no label table.
    explicit LabelDatabase(const QString& path, const IndexProgress& progress = {});
    // Opens the label table on a PostgreSQL server, making it when it is
    // missing and createMissing says so (LabelTableMissing otherwise). A server
    // that cannot be reached throws LabelDatabaseUnavailable.
    LabelDatabase(const DatabaseServer& server, bool createMissing);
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
    static std::unique_ptr<LabelDatabase> openInCurrentDirectory(MessageBoxes& messages,
                                                                 const IndexProgress& progress = {},
                                                                 bool* retryable = nullptr);

    // The database the user has chosen: the server named by TAVORI_DATABASE
    // or the program's settings (asking before making its label table), else
    // fileName() in the current directory as openInCurrentDirectory does.
    static std::unique_ptr<LabelDatabase> openChosen(MessageBoxes& messages,
                                                     const IndexProgress& progress = {},
                                                     bool* retryable = nullptr);
    // How the dialog names the database openChosen opens.
    static QString chosenCaption();

    // The file's absolute path, or the server's host and database.
    const QString& path() const { return m_path; }
    bool onServer() const { return m_server != nullptr; }
    const QString& connectionName() const { return m_connection; }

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
    bool hasSearchIndex() const { return m_indexed; }

private:
    std::optional<qint64> singleRowid(const QString& sql, const QVariantList& values) const;
    // From the current record to the one sql finds (its one value the current rowid);
    // with none current, to the first.
    void step(const QString& sql);
    // Makes rowid current when there is one; false when there is none.
    bool moveTo(std::optional<qint64> rowid);
    [[noreturn]] void fail(const QString& what, const QSqlError& error) const;
    // Runs one statement; a failure throws with what in front. On a server
    // whose connection has gone, connects again, and runs a read once more.
    QSqlQuery exec(const QString& sql, const QVariantList& values, const QString& what,
                   bool read) const;
    void reconnect() const;
    void buildSearchIndex(const IndexProgress& progress);
    std::optional<qint64> search(const QString& text, SearchFields fields,
                                 std::optional<qint64> after) const;

    QString m_path;
    QString m_connection;
    std::shared_ptr<const DatabaseServer> m_server; // none: the SQLite file
    QString m_key = QStringLiteral("rowid");        // what orders and names records
    std::optional<qint64> m_current;
    bool m_indexed = false;
    mutable bool m_lost = false;
};

// The LIKE pattern, with "\" as its escape character, that matches every text
// containing text: "%" and "_" in it match only themselves.
QString containsPattern(const QString& text);

// Whether field contains text under the search's rules (A-Z and a-z alike).
bool containsText(const QString& field, const QString& text);

} // namespace tavori
