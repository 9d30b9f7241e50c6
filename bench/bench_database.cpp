// Times title searches of the label database over 100,000 records.
#include "document/LabelDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tavori;

namespace {
constexpr int kRecords = 100000;

void fill(const QString& path)
{
    LabelDatabase::createEmpty(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("INSERT INTO Label_Index (Title, \"Index\", Rear) VALUES (?, ?, ?)"));
        for (int i = 0; i < kRecords; ++i) {
            q.addBindValue(QStringLiteral("アルバム第%1集\r\nDisc %2 ～ 夏の歌").arg(i).arg(i % 7));
            q.addBindValue(
                QStringLiteral("1. 曲その一\r\n2. 曲その二\r\n3. 曲その三\r\n4. Track %1").arg(i));
            q.addBindValue(QStringLiteral("背 %1").arg(i));
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
}

// Median of several runs, in milliseconds.
double median(const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(LabelDatabase::fileName());
    QElapsedTimer t;
    t.start();
    fill(path);
    std::printf("filled %d records in %.0f ms\n", kRecords, t.nsecsElapsed() / 1e6);

    LabelDatabase db(path);
    bool found = false;
    const struct
    {
        const char* what;
        QString text;
    } cases[] = {
        {"first match near the start (\"第10集\")", QStringLiteral("第10集")},
        {"only match is the last record", QStringLiteral("第%1集").arg(kRecords - 1)},
        {"no match (scans every title)", QStringLiteral("見つからない")},
        {"no match, pattern characters (\"100%_'\\\")", QStringLiteral("100%_'\\")},
    };
    for (const auto& c : cases) {
        const double ms = median([&] {
            db.moveFirst();
            found = db.findFirst(c.text);
        });
        std::printf("search, %-42s %8.2f ms  (%s)\n", c.what, ms, found ? "found" : "none");
    }
    db.moveFirst();
    const double next = median([&] { found = db.findNext(QStringLiteral("Disc 3")); });
    std::printf("search, next match (every 7th record)          %8.3f ms\n", next);
    return 0;
}
