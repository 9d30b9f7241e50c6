#pragma once

#include "document/database/DatabaseEngine.h"

namespace tavori {

// SQLite's primary result codes that the program tells apart.
enum class SqliteCode
{
    Error = 1,
    Perm = 3,
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoErr = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADb = 26,
};

// The primary result code of a failure of the SQLite driver; none for one that
// carries no code.
std::optional<SqliteCode> sqliteCode(const QSqlError& error);

// The label table in an SQLite file, keyed by its rowid.
//
// Its search index is two trigram tables whose content is "Label_Index" itself,
// so that they hold no second copy of the texts: one over the titles with the
// positions of their trigrams, which finds a run of characters at once, and one
// over the track lists without positions ("detail=none"), a third of the size,
// whose candidates the table's own LIKE decides. Triggers keep them in step.
// Texts too short for trigrams are looked for record by record. The index is
// built in steps of its own transactions, each kept when it ends: a build cut
// short goes on where it stopped on the next open, and until it is complete the
// file is searched record by record.
class SqliteEngine : public DatabaseEngine
{
public:
    // Opens the existing file path; throws LabelDatabaseError (or
    // LabelDatabaseUnavailable when another program holds it) when it cannot be
    // opened or holds no label table. A statement waits up to busyTimeoutMs for
    // another program's lock.
    SqliteEngine(const QString& path, int busyTimeoutMs);
    ~SqliteEngine() override;

    // Creates a file with an empty label table (an existing one is left as it is).
    static void createEmpty(const QString& path);

    QString key() const override { return QStringLiteral("rowid"); }
    std::vector<SqlStatement> search(const QString& text, SearchFields fields,
                                     std::optional<qint64> after) const override;
    QString beginWrite() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    [[noreturn]] void fail(const QString& what, const QSqlError& error) const override;
    bool connectionLost(const QSqlError&) const override { return false; }
    void reconnect() override {}
    QString explain(const SqlStatement& statement) const override;
    IndexBuildState indexState() const override;
    IndexBuildState buildIndexStep() override;

private:
    bool canTakeIndex() const;
    void startIndex();

    bool m_keyed = false;           // the table has an INTEGER PRIMARY KEY the index can follow
    mutable bool m_refused = false; // the file would not take the index
    mutable bool m_complete = false;
};

} // namespace tavori
