// Times the label database with realistic records (a two-line title, a 15-line
// track list, a spine title) at 10,000, 100,000 and 1,000,000 records: the size
// of the file, the time to add one record and the title searches, first on a
// file without the search index (as older versions leave it), then after
// opening it has built the index.
//
// bench_database [RECORDS...]   (default: 10000 100000 1000000)
#include "document/LabelDatabase.h"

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
        r.Title = words(2) + QStringLiteral("\r\nVol.%1").arg(i);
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

// A file without the search index, as older versions of the program leave it.
void fill(const QString& path, qint64 records, Texts& texts)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(QStringLiteral("CREATE TABLE \"Label_Index\" (\"ID\" INTEGER PRIMARY KEY "
                                 "AUTOINCREMENT, \"Title\" TEXT, \"Index\" TEXT, \"Rear\" TEXT)"),
                  db);
        db.transaction();
        QSqlQuery q(db);
        q.prepare(kInsert);
        for (qint64 i = 0; i < records; ++i)
            insert(q, texts.record(i));
        db.commit();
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

void run(qint64 records)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(LabelDatabase::fileName());
    Texts texts;
    QElapsedTimer t;
    t.start();
    fill(path, records, texts);
    std::printf("\n== %lld records (filled in %.1f s)\n", static_cast<long long>(records),
                t.nsecsElapsed() / 1e9);

    const std::vector<Case> cases{
        {"no match, 3+ characters", QStringLiteral("見つからない")},
        {"only the last record, 3+ characters", QStringLiteral("Vol.%1\r").arg(records - 1)},
        {"first match near the start", QStringLiteral("Vol.10")},
        {"no match, 1 character", QStringLiteral("嵐")},
        {"no match, 2 characters", QStringLiteral("qz")},
        {"pattern characters, no match", QStringLiteral("100%_'\\")},
    };

    // Before: the scan that every search made without the index.
    std::vector<double> before;
    double addBefore = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "scan");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT rowid FROM \"Label_Index\" WHERE \"Title\" LIKE ? "
                                 "ESCAPE '\\' ORDER BY rowid LIMIT 1"));
        for (const Case& c : cases)
            before.push_back(time([&] {
                q.addBindValue(containsPattern(c.text));
                q.exec();
                q.next();
            }));
        QSqlQuery add(db);
        add.prepare(kInsert);
        qint64 n = records;
        addBefore = time([&] { insert(add, texts.record(n++)); }, 15);
        q = QSqlQuery();
        add = QSqlQuery();
        QSqlQuery(QStringLiteral("DELETE FROM \"Label_Index\" WHERE rowid > %1").arg(records), db);
        db.close();
    }
    QSqlDatabase::removeDatabase("scan");
    const double sizeBefore = mib(path);

    t.restart();
    std::vector<double> after;
    double addAfter = 0;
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
        bool found = false;
        for (const Case& c : cases)
            after.push_back(time([&] {
                db.moveFirst();
                found = db.findFirst(c.text, c.fields);
            }));
        qint64 n = records;
        addAfter = time([&] { db.addNew(texts.record(n++)); }, 15);
        std::printf("%-40s %12s %12s\n", "title search", "scan ms", "indexed ms");
        for (size_t i = 0; i < cases.size(); ++i)
            std::printf("%-40s %12.3f %12.3f\n", cases[i].what, before[i], after[i]);
        std::printf("%-40s %12.3f %12.3f\n", "add one record", addBefore, addAfter);

        const std::vector<Case> index{
            {"no match, 3+ characters", QStringLiteral("見つからない"), SearchFields::TitleOrIndex},
            {"a track of the last record", QStringLiteral("Vol.%1\r").arg(records - 1),
             SearchFields::TitleOrIndex},
            {"no match, 2 characters", QStringLiteral("qz"), SearchFields::TitleOrIndex},
        };
        std::printf("%-40s %12s\n", "title or index search", "indexed ms");
        for (const Case& c : index)
            std::printf("%-40s %12.3f\n", c.what, time([&] {
                            db.moveFirst();
                            found = db.findFirst(c.text, c.fields);
                        }));
    }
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
    for (qint64 n : sizes)
        run(n);
    return 0;
}
