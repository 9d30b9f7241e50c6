// Times the label database with realistic records (a two-line title, a 15-line
// track list, a spine title) at 10,000, 100,000 and 1,000,000 records: the size
// of the file, the time to add one record and the title searches, first on a
// file without the search index (as older versions leave it), then after
// opening it has built the index.
//
// The same at 100,000 records on a PostgreSQL server of its own (initdb and
// pg_ctl of PostgreSQL 15), set beside the file.
//
// bench_database [RECORDS...]   (default: 10000 100000 1000000)
#include "document/database/DatabaseServer.h"
#include "document/database/LabelDatabase.h"
#include "support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

using namespace tavori;

namespace {
const QStringList kWords{
    QStringLiteral("夏の"),   QStringLiteral("海"),       QStringLiteral("風"),
    QStringLiteral("星空"),   QStringLiteral("さよなら"), QStringLiteral("ありがとう"),
    QStringLiteral("Love"),   QStringLiteral("Night"),    QStringLiteral("Blue"),
    QStringLiteral("Dream"),  QStringLiteral("Rock"),     QStringLiteral("青い"),
    QStringLiteral("街角"),   QStringLiteral("Remix"),    QStringLiteral("(Live)"),
    QStringLiteral("桜"),     QStringLiteral("Sunrise"),  QStringLiteral("Memories"),
    QStringLiteral("雨の日"), QStringLiteral("Forever"),  QStringLiteral("Song"),
    QStringLiteral("Heart"),  QStringLiteral("想い出"),   QStringLiteral("Train"),
};

struct Texts
{
    std::mt19937 random{20261220};
    QString words(int n)
    {
        QString out;
        for (int i = 0; i < n; ++i) {
            if (i)
                out += QLatin1Char(' ');
            out += kWords[random() % kWords.size()];
        }
        return out;
    }
    // Record i: its title ends in a number of its own, so that one title can be
    // asked for and found only at the end.
    LabelRecord record(qint64 i)
    {
        LabelRecord r;
        r.Title = QStringLiteral("Vol.%1\r\n").arg(i) + words(2);
        QStringList tracks;
        for (int t = 1; t <= 15; ++t)
            tracks << QStringLiteral("%1. %2  %3:%4")
                          .arg(t, 2)
                          .arg(words(2 + random() % 3))
                          .arg(2 + random() % 5)
                          .arg(random() % 60, 2, 10, QLatin1Char('0'));
        r.Index = tracks.join(QStringLiteral("\r\n"));
        r.Rear = words(2);
        return r;
    }
};

const QString kInsert =
    QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"Index\", \"Rear\") VALUES (?, ?, ?)");

void insert(QSqlQuery& q, const LabelRecord& r)
{
    q.addBindValue(r.Title);
    q.addBindValue(r.Index);
    q.addBindValue(r.Rear);
    q.exec();
}

// A label table made with key as its key column and filled in one transaction.
void fillTable(QSqlDatabase& db, const char* key, qint64 records, Texts& texts)
{
    QSqlQuery(QStringLiteral("CREATE TABLE \"Label_Index\" (\"ID\" %1, \"Title\" TEXT, "
                             "\"Index\" TEXT, \"Rear\" TEXT)")
                  .arg(QLatin1String(key)),
              db);
    db.transaction();
    {
        QSqlQuery q(db);
        q.prepare(kInsert);
        for (qint64 i = 0; i < records; ++i)
            insert(q, texts.record(i));
    }
    db.commit();
}

// A file without the search index, as older versions of the program leave it.
void fill(const QString& path, qint64 records, Texts& texts)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        fillTable(db, "INTEGER PRIMARY KEY AUTOINCREMENT", records, texts);
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
}

double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Median of several runs, in milliseconds.
double time(const std::function<void()>& run, int runs = 7)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

struct Case
{
    const char* what;
    QString text;
    SearchFields fields = SearchFields::Title;
};

double mib(const QString& path)
{
    return QFileInfo(path).size() / 1048576.0;
}

std::vector<Case> titleCases(qint64 records)
{
    return {
        {"no match, 3+ characters", QStringLiteral("見つからない")},
        {"only the last record, 3+ characters", QStringLiteral("Vol.%1\r").arg(records - 1)},
        {"first match near the start", QStringLiteral("Vol.10")},
        {"no match, 1 character", QStringLiteral("嵐")},
        {"no match, 2 characters", QStringLiteral("qz")},
        {"pattern characters, no match", QStringLiteral("100%_'\\")},
    };
}

std::vector<Case> indexCases(qint64 records)
{
    return {
        {"no match, 3+ characters", QStringLiteral("見つからない"), SearchFields::TitleOrIndex},
        {"the last record", QStringLiteral("Vol.%1\r").arg(records - 1),
         SearchFields::TitleOrIndex},
        {"no match, 2 characters", QStringLiteral("qz"), SearchFields::TitleOrIndex},
    };
}

// What one engine measured: searches without and with its index, adding one
// record without and with it.
struct Figures
{
    std::vector<double> before, after, index;
    double addBefore = 0, addAfter = 0;
};

// Searches through the class, each from the first record.
void searches(LabelDatabase& db, qint64 records, Figures& f)
{
    bool found = false;
    int missing = 0;
    for (const Case& c : titleCases(records)) {
        f.after.push_back(time([&] {
            db.moveFirst();
            found = db.findFirst(c.text, c.fields);
        }));
        missing += (c.what[0] == 'o' || c.what[0] == 'f') && !found;
    }
    for (const Case& c : indexCases(records))
        f.index.push_back(time([&] {
            db.moveFirst();
            found = db.findFirst(c.text, c.fields);
        }));
    if (missing)
        std::printf("!! %d searches that should find a record found none\n", missing);
}

void print(const std::vector<Case>& cases, const Figures& f)
{
    std::printf("%-40s %12s %12s\n", "title search", "scan ms", "indexed ms");
    for (size_t i = 0; i < cases.size(); ++i)
        std::printf("%-40s %12.3f %12.3f\n", cases[i].what, f.before[i], f.after[i]);
    std::printf("%-40s %12.3f %12.3f\n", "add one record", f.addBefore, f.addAfter);
}

Figures run(qint64 records)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(LabelDatabase::fileName());
    Texts texts;
    QElapsedTimer t;
    t.start();
    fill(path, records, texts);
    std::printf("\n== %lld records (filled in %.1f s)\n", static_cast<long long>(records),
                t.nsecsElapsed() / 1e9);

    const std::vector<Case> cases = titleCases(records);
    Figures f;

    // Before: the scan that every search made without the index.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "scan");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT rowid FROM \"Label_Index\" WHERE \"Title\" LIKE ? "
                                 "ESCAPE '\\' ORDER BY rowid LIMIT 1"));
        for (const Case& c : cases)
            f.before.push_back(time([&] {
                q.addBindValue(containsPattern(c.text));
                q.exec();
                q.next();
            }));
        QSqlQuery add(db);
        add.prepare(kInsert);
        qint64 n = records;
        f.addBefore = time([&] { insert(add, texts.record(n++)); }, 15);
        q = QSqlQuery();
        add = QSqlQuery();
        QSqlQuery(QStringLiteral("DELETE FROM \"Label_Index\" WHERE rowid > %1").arg(records), db);
        db.close();
    }
    QSqlDatabase::removeDatabase("scan");
    const double sizeBefore = mib(path);

    t.restart();
    {
        LabelDatabase db(path);
        const double build = t.nsecsElapsed() / 1e6;
        std::printf("first open builds the index: %.0f ms (%s)\n", build,
                    db.hasSearchIndex() ? "indexed" : "NOT indexed");
        std::printf("file size: %.1f MiB without the index, %.1f MiB with it\n", sizeBefore,
                    mib(path));
        t.restart();
        {
            LabelDatabase again(path);
        }
        std::printf("later opens: %.2f ms\n", t.nsecsElapsed() / 1e6);
        searches(db, records, f);
        qint64 n = records;
        f.addAfter = time([&] { db.addNew(texts.record(n++)); }, 15);
    }
    print(cases, f);
    std::printf("%-40s %12s\n", "title or index search", "indexed ms");
    const std::vector<Case> index = indexCases(records);
    for (size_t i = 0; i < index.size(); ++i)
        std::printf("%-40s %12.3f\n", index[i].what, f.index[i]);
    return f;
}

// The same records on a server of the benchmark's own.
std::optional<Figures> runServer(qint64 records)
{
    test::PostgresServer server;
    if (!server.isRunning()) {
        std::printf("\n(no PostgreSQL server: %s)\n", qPrintable(server.why()));
        return std::nullopt;
    }
    qputenv("PGPASSWORD", server.password().toUtf8());
    const DatabaseServer where = *DatabaseServer::fromUrl(server.url(), nullptr);
    Texts texts;
    Figures f;
    const std::vector<Case> cases = titleCases(records);
    QElapsedTimer t;
    t.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "fill");
        db.setHostName(where.host);
        db.setPort(where.port);
        db.setUserName(where.user);
        db.setDatabaseName(where.name);
        db.open();
        fillTable(db, "BIGSERIAL PRIMARY KEY", records, texts);
        QSqlQuery(QStringLiteral("VACUUM ANALYZE \"Label_Index\""), db);
        std::printf("\n== %lld records on a PostgreSQL server (filled in %.1f s)\n",
                    static_cast<long long>(records), t.nsecsElapsed() / 1e9);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" t WHERE lower(t.\"Title\" "
                                 "COLLATE \"C\") LIKE ? ESCAPE '\\' ORDER BY \"ID\" LIMIT 1"));
        for (const Case& c : cases)
            f.before.push_back(time([&] {
                q.addBindValue(containsPattern(c.text.toLower()));
                q.exec();
                q.next();
            }));
        QSqlQuery add(db);
        add.prepare(kInsert);
        qint64 n = records;
        f.addBefore = time([&] { insert(add, texts.record(n++)); }, 15);
        QSqlQuery(QStringLiteral("DELETE FROM \"Label_Index\" WHERE \"ID\" > %1").arg(records), db);
        q = QSqlQuery();
        add = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    t.restart();
    {
        LabelDatabase db(where, false);
        std::printf("first open makes the trigram indexes: %.0f ms (%s)\n", t.nsecsElapsed() / 1e6,
                    db.hasSearchIndex() ? "indexed" : "NOT indexed");
        searches(db, records, f);
        qint64 n = records;
        f.addAfter = time([&] { db.addNew(texts.record(n++)); }, 15);
    }
    print(cases, f);
    return f;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<qint64> sizes;
    for (const QString& a : app.arguments().mid(1))
        sizes.push_back(a.toLongLong());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    std::optional<Figures> file;
    for (qint64 n : sizes) {
        Figures f = run(n);
        if (n == 100000)
            file = f;
    }
    if (!file)
        return 0;
    const std::optional<Figures> server = runServer(100000);
    if (!server)
        return 0;
    std::printf("\n== both engines, 100000 records, milliseconds\n");
    std::printf("%-40s %10s %10s %10s %10s\n", "", "file scan", "file idx", "server scan",
                "server idx");
    const std::vector<Case> cases = titleCases(100000);
    for (size_t i = 0; i < cases.size(); ++i)
        std::printf("%-40s %10.3f %10.3f %10.3f %10.3f\n", cases[i].what, file->before[i],
                    file->after[i], server->before[i], server->after[i]);
    std::printf("%-40s %10.3f %10.3f %10.3f %10.3f\n", "add one record", file->addBefore,
                file->addAfter, server->addBefore, server->addAfter);
    const std::vector<Case> index = indexCases(100000);
    for (size_t i = 0; i < index.size(); ++i)
        std::printf("title or index: %-25s %10s %10.3f %10s %10.3f\n", index[i].what, "",
                    file->index[i], "", server->index[i]);
    return 0;
}
