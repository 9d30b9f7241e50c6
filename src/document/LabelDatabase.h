#pragma once

#include "platform/ReadableError.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <memory>
#include <optional>

class QSqlError;

namespace tavori {

class MessageBoxes;

// The label database could not be opened, read or written; the message says
// why in words a person can read.
class LabelDatabaseError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

// The texts of one stored label. A field without a value reads as empty.
struct LabelRecord
{
    QString Title;
    QString Index;
    QString Rear;
    bool operator==(const LabelRecord&) const = default;
};

// The label database: an SQLite file with the table "Label_Index" and its text
// fields "Title", "Index" and "Rear", worked like a record set with one current
// record. Records come in the order they were added. The file is shared: each
// instance has a connection of its own that waits for another program's write
// instead of failing, and every change is written at once.
class LabelDatabase
{
public:
    static QString fileName() { return QStringLiteral("Tavodb.mdb"); }

    // Opens an existing label database. Throws LabelDatabaseError when the file
    // is missing, cannot be opened, or holds no label table.
    explicit LabelDatabase(const QString& path);
    ~LabelDatabase();
    LabelDatabase(const LabelDatabase&) = delete;
    LabelDatabase& operator=(const LabelDatabase&) = delete;

    // Creates a database with an empty label table at path (an existing label
    // database is left as it is). Throws LabelDatabaseError.
    static void createEmpty(const QString& path);

    // Opens fileName() in the current directory. When it does not exist, asks
    // whether to create an empty one there; every failure is told through
    // messages. Null when no database was opened.
    static std::unique_ptr<LabelDatabase> openInCurrentDirectory(MessageBoxes& messages);

    const QString& path() const { return m_path; }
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
    // title contains text; text is matched literally. Return false and leave
    // the current record when none does. Letters A-Z match a-z; every other
    // character matches only itself (full-width and half-width differ).
    bool findFirst(const QString& text);
    bool findNext(const QString& text);

    int count() const;

private:
    std::optional<qint64> singleRowid(const QString& sql, const QVariantList& values) const;
    // From the current record to the one sql finds (its one value the current rowid);
    // with none current, to the first.
    void step(const QString& sql);
    // Makes rowid current when there is one; false when there is none.
    bool moveTo(std::optional<qint64> rowid);
    void fail(const QString& what, const QSqlError& error) const;

    QString m_path;
    QString m_connection;
    std::optional<qint64> m_current; // rowid
};

// The LIKE pattern, with "\" as its escape character, that matches every text
// containing text: "%" and "_" in it match only themselves.
QString containsPattern(const QString& text);

} // namespace tavori
