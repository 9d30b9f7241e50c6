// Times the label database with records that look like real ones: titles of one
// to four words and 10 to 20 tracks drawn from a 5,000-word vocabulary of
// Japanese and English words (the common ones far more often than the rare
// ones), and a spine title. For each count of records, on the SQLite file and on
// a PostgreSQL server of its own (initdb and pg_ctl of PostgreSQL 15):
//   - the size of the table alone and of the file with its search index, and how
//     long the index takes to build,
//   - every form of search, title alone and title or track list, without the
//     index (a scan, as older files and servers are searched) and with it,
//   - adding one record.
//
// bench_database [--file-only|--server-only] [RECORDS...]   (default: 100000 1000000)
#include "document/database/DatabaseServer.h"
#include "document/database/LabelDatabase.h"
#include "support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

using namespace tavori;

namespace {
// Characters the vocabulary is made of. Those the searches look for without a
// match (嵐, q, z, x) and the words of the last record are not among them.
const QString kKanji =
    QStringLiteral("夏海風星空桜雨雪花月夜朝光影心愛恋夢歌声色街道駅橋川山森島春秋冬青赤白黒金銀"
                   "時間永遠明日昨今生命涙笑顔手紙約束旅路窓扉部屋港船列車空港都市田舎故郷母父子"
                   "友君僕私彼女男少年少女王国神話伝説物語世界宇宙未来過去記憶約静熱冷甘苦優強弱"
                   "新古高低長短遠近東西南北上下左右前後内外中大小多少早遅白鳥蝶猫犬狼虎龍鳳凰");
const QString kKana = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    "ーッャュョ");
const char* kConsonants[] = {"b", "c", "d", "f", "g", "h", "j", "k",  "l",  "m",  "n",
                             "p", "r", "s", "t", "v", "w", "y", "ch", "sh", "th", "st"};
const char* kVowels[] = {"a", "e", "i", "o", "u", "ai", "ou", "ee", "oo", "ea"};

// The title of the last record, and a track of it, found nowhere else.
const QString kLastTitle = QStringLiteral("終着駅のワルツ Zephyr");
const QString kLastTrack = QStringLiteral("嵐の前の静けさ Quixotic");

// Both generators have fixed seeds, so each new object yields the same vocabulary and the same
// sequence of records. The file and the server are therefore filled with equal data, and a word
// taken from one object is also in the tables filled from another.
struct Texts
{
    std::mt19937 random{20261220};
    QStringList vocabulary;
    std::discrete_distribution<int> pick;

    Texts()
    {
        std::mt19937 make{5000};
        // Even places get a Japanese word, odd places an English one. A duplicate is dropped
        // without growing the list, so the next pass tries the same kind again and the two kinds
        // keep alternating.
        while (vocabulary.size() < 5000) {
            QString w;
            if (vocabulary.size() % 2 == 0) {
                const int n = 1 + make() % 4;
                for (int i = 0; i < n; ++i)
                    w += make() % 3 ? kKanji[make() % kKanji.size()] : kKana[make() % kKana.size()];
            } else {
                const int n = 1 + make() % 3;
                for (int i = 0; i < n; ++i)
                    w += QLatin1String(kConsonants[make() % std::size(kConsonants)]) +
                         QLatin1String(kVowels[make() % std::size(kVowels)]);
                if (make() % 2)
                    w[0] = w[0].toUpper();
            }
            if (!vocabulary.contains(w))
                vocabulary << w;
        }
        // Zipf's law: the word ranked r comes about 1/r as often as the first.
        std::vector<double> weights;
        // With 5,000 words the weights add up to about 9.09, so the first word gets about 11% of
        // the draws, the tenth about 1.1% and the last about 0.002%.
        for (int r = 1; r <= vocabulary.size(); ++r)
            weights.push_back(1.0 / r);
        pick = std::discrete_distribution<int>(weights.begin(), weights.end());
    }
    QString words(int n)
    {
        QString out;
        for (int i = 0; i < n; ++i) {
            if (i)
                out += QLatin1Char(' ');
            out += vocabulary[pick(random)];
        }
        return out;
    }
    // Makes record i, counted from 0. When i is records - 1, the title begins with kLastTitle and
    // the final track is kLastTrack. Each call moves the generator on, so the texts depend on how
    // many records were made before, not just on i.
    LabelRecord record(qint64 i, qint64 records)
    {
        const bool last = i == records - 1;
        LabelRecord r;
        r.Title = last ? kLastTitle : words(1 + random() % 4);
        // One title in four gets a second line; Rear below takes just the part before the line
        // break.
        if (random() % 4 == 0)
            r.Title += QStringLiteral("\r\n") + words(1 + random() % 2);
        QStringList tracks;
        // 10 to 20 tracks. Track 7 with 4 minutes and 9 seconds ends up as "07. ", its words and "
        // 4:09"; the minutes run from 2 to 6.
        const int n = 10 + random() % 11;
        for (int t = 1; t <= n; ++t)
            tracks << QStringLiteral("%1. %2  %3:%4")
                          .arg(t, 2, 10, QLatin1Char('0'))
                          .arg(last && t == n ? kLastTrack : words(1 + random() % 4))
                          .arg(2 + random() % 5)
                          .arg(random() % 60, 2, 10, QLatin1Char('0'));
        r.Index = tracks.join(QStringLiteral("\r\n"));
        r.Rear = r.Title.section(QStringLiteral("\r\n"), 0, 0);
        return r;
    }
};

// Fills a label table made with key as its key column, in transactions of many
// rows, statements of many rows each.
void fillTable(QSqlDatabase& db, const char* key, qint64 records, Texts& texts)
{
    // The caller gives the definition of the key column, because SQLite and PostgreSQL number
    // their rows in different ways. The inserts leave ID out and rely on that numbering.
    QSqlQuery(QStringLiteral("CREATE TABLE \"Label_Index\" (\"ID\" %1, \"Title\" TEXT, "
                             "\"Index\" TEXT, \"Rear\" TEXT)")
                  .arg(QLatin1String(key)),
              db);
    // 200 rows of three values make 600 bound values per statement, and 250 statements make up to
    // 50,000 rows per transaction. 100,000 records thus take 500 statements and two commits.
    constexpr int rows = 200;
    QString many = QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"Index\", \"Rear\") "
                                  "VALUES (?, ?, ?)");
    for (int i = 1; i < rows; ++i)
        many += QStringLiteral(", (?, ?, ?)");
    QSqlQuery q(db);
    q.prepare(many);
    qint64 i = 0;
    while (i < records) {
        db.transaction();
        for (int statements = 0; statements < 250 && i < records; ++statements) {
            const qint64 n = std::min<qint64>(rows, records - i);
            // The last statement can have fewer rows, and its placeholders must match the values
            // bound. The text is cut at the first ", (", right after the first group, and n - 1
            // groups are added: with 50 rows left, one and 49 more.
            if (n < rows) {
                q = QSqlQuery(db);
                q.prepare(many.left(many.indexOf(QStringLiteral(", ("))) +
                          QStringLiteral(", (?, ?, ?)").repeated(int(n - 1)));
            }
            for (qint64 k = 0; k < n; ++k) {
                const LabelRecord r = texts.record(i++, records);
                // Values are bound by position, in the column order of the INSERT. Running the
                // statement starts the positions over, so the prepared query serves the next 200
                // rows as well.
                q.addBindValue(r.Title);
                q.addBindValue(r.Index);
                q.addBindValue(r.Rear);
            }
            if (!q.exec())
                std::printf("!! fill: %s\n", qPrintable(q.lastError().text()));
        }
        db.commit();
    }
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values; the list must not be empty.
double median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Median of several runs, in milliseconds; slow runs are repeated less.
double time(const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
        // Three to seven runs are made. A search of 1.5 s stops after the third run, at about 4.5
        // s in place of 10.5 s.
        if (ms.back() > 1000 && ms.size() >= 3)
            break;
    }
    return median(ms);
}

double mib(qint64 bytes)
{
    return bytes / 1048576.0;
}

// finds is the answer the data should give; searches() compares it with what LabelDatabase
// answers, so a fast but wrong search shows up in the output.
struct Case
{
    const char* what;
    QString text;
    SearchFields fields;
    bool finds;
};

// The order of the list matters: times are stored by position, and print() pairs them with these
// entries by the same position. There are 13, six for each choice of fields and one more for the
// track list.
std::vector<Case> cases(const Texts& texts)
{
    // This word has the first rank and so the most draws. A search for it can stop after a few
    // records, unlike one for a text that is nowhere.
    const QString common = texts.vocabulary[0];
    std::vector<Case> out;
    for (const SearchFields f : {SearchFields::Title, SearchFields::TitleOrIndex}) {
        out.push_back({"no match, 3+ characters", QStringLiteral("見つからない曲"), f, false});
        out.push_back({"only the last record, 3+ characters", QStringLiteral("着駅のワ"), f, true});
        out.push_back({"common word, near the start", common, f, true});
        // 嵐 occurs in kLastTrack alone, so the title search must come up empty, while the search
        // that includes the tracks must reach the last record.
        out.push_back(
            {"no match, 1 character", QStringLiteral("嵐"), f, f == SearchFields::TitleOrIndex});
        out.push_back({"no match, 2 characters", QStringLiteral("qz"), f, false});
        out.push_back({"pattern characters, no match", QStringLiteral("100%_'\\"), f, false});
    }
    out.push_back({"track of the last record only", QStringLiteral("Quixotic"),
                   SearchFields::TitleOrIndex, true});
    return out;
}

// Results of one side for one count of records: table and file in MiB, build in seconds, searches
// and adding in milliseconds. scan[i] and indexed[i] belong to entry i of the list of cases.
struct Figures
{
    double table = 0, file = 0, build = 0;
    std::vector<double> scan, indexed;
    double addScan = 0, addIndexed = 0;
};

// Every search through the class, each from the first record.
std::vector<double> searches(LabelDatabase& db, const std::vector<Case>& all)
{
    std::vector<double> ms;
    for (const Case& c : all) {
        bool found = false;
        // Moving back to the first record is part of each timed run. found holds the answer of the
        // last run; a wrong one is reported but its time is kept, so the list still has one time
        // per case.
        ms.push_back(time([&] {
            db.moveFirst();
            found = db.findFirst(c.text, c.fields);
        }));
        if (found != c.finds)
            std::printf("!! \"%s\" (%s) %s\n", qPrintable(c.text), c.what,
                        found ? "found a record it should not" : "found nothing");
    }
    return ms;
}

// dbstat exists just in SQLite builds that include it. Where the query fails or yields null, the
// size of the whole file is returned instead.
qint64 tableBytes(const QString& path)
{
    qint64 bytes = QFileInfo(path).size();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "size");
    db.setDatabaseName(path);
    if (db.open()) {
        QSqlQuery q(QStringLiteral("SELECT SUM(pgsize) FROM dbstat WHERE name = 'Label_Index'"),
                    db);
        if (q.next() && !q.value(0).isNull())
            bytes = q.value(0).toLongLong();
    }
    // removeDatabase expects no handle or query to be left on the connection. The query ended with
    // the block above, and this assignment lets go of the handle.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("size");
    return bytes;
}

// The order of steps is fixed: fill, size, scans, and then the opening through LabelDatabase,
// whose time is taken as the index build. Size and scans must come first to see a file without the
// index. The temporary folder goes away on return, with the database in it.
Figures runFile(qint64 records, const std::vector<Case>& all)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(LabelDatabase::fileName());
    Texts texts;
    Figures f;
    QElapsedTimer t;
    t.start();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        fillTable(db, "INTEGER PRIMARY KEY AUTOINCREMENT", records, texts);
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    std::printf("\n== file, %lld records (filled in %.1f s)\n", static_cast<long long>(records),
                t.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    f.table = mib(QFileInfo(path).size());

    // Without the index: every record read, as an older file is searched.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "scan");
        db.setDatabaseName(path);
        db.open();
        for (const Case& c : all) {
            QSqlQuery s(db);
            // LIMIT 1 in rowid order lets SQLite stop at the first match, so a text found nowhere
            // costs a full read and a common word a few rows. SQLite's LIKE ignores the case of
            // ASCII letters, so nothing is lowered here.
            s.prepare(c.fields == SearchFields::Title
                          ? QStringLiteral("SELECT rowid FROM \"Label_Index\" WHERE \"Title\" "
                                           "LIKE ? ESCAPE '\\' ORDER BY rowid LIMIT 1")
                          : QStringLiteral("SELECT rowid FROM \"Label_Index\" WHERE (\"Title\" "
                                           "LIKE ? ESCAPE '\\' OR \"Index\" LIKE ? ESCAPE '\\') "
                                           "ORDER BY rowid LIMIT 1"));
            const QString pattern = containsPattern(c.text);
            f.scan.push_back(time([&] {
                // Preparing is outside the timing, binding inside. The pattern is bound twice when
                // the track list is searched too, since that statement has two placeholders.
                s.addBindValue(pattern);
                if (c.fields == SearchFields::TitleOrIndex)
                    s.addBindValue(pattern);
                s.exec();
                s.next();
            }));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("scan");
    t.restart();
    {
        LabelDatabase db(path);
        // This is the whole time of the constructor, opening the file included.
        f.build = t.nsecsElapsed() / 1e9;
        if (!db.hasSearchIndex())
            std::printf("!! NOT indexed\n");
        f.indexed = searches(db, all);
        qint64 n = records;
        // With 0 as the count no record is made as the last one, so the special texts are not
        // added again. The time includes making the texts, and each run leaves one more record in
        // the table.
        f.addIndexed = time([&] { db.addNew(texts.record(n++, 0)); });
    }
    f.file = mib(QFileInfo(path).size());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "parts");
        db.setDatabaseName(path);
        db.open();
        // dbstat has a row for each page with the name of the table or index that owns it, so the
        // sums by name show the largest parts of the file.
        QSqlQuery q(QStringLiteral("SELECT name, SUM(pgsize) FROM dbstat GROUP BY name ORDER BY 2 "
                                   "DESC LIMIT 8"),
                    db);
        while (q.next())
            std::printf("  %-32s %8.1f MiB\n", qPrintable(q.value(0).toString()),
                        mib(q.value(1).toLongLong()));
        // The query still refers to the connection and has to be let go before that is closed and
        // removed.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("parts");
    std::printf("table %.1f MiB (%.1f MiB of it the table's own pages), file with the index "
                "%.1f MiB (%.2f x the table), index built in %.1f s\n",
                f.table, mib(tableBytes(path)), f.file, f.file / f.table, f.build);
    std::fflush(stdout);
    return f;
}

// Takes the same steps as runFile, but gives no value when no server is running. The "fill"
// connection stays registered until the end, as size() and the scans look it up by name.
std::optional<Figures> runServer(qint64 records, const std::vector<Case>& all)
{
    test::PostgresServer server;
    if (!server.isRunning()) {
        std::printf("\n(no PostgreSQL server: %s)\n", qPrintable(server.why()));
        return std::nullopt;
    }
    // libpq reads the password from this variable; the "fill" connection below sets none itself.
    qputenv("PGPASSWORD", server.password().toUtf8());
    const DatabaseServer where = *DatabaseServer::fromUrl(server.url(), nullptr);
    Texts texts;
    Figures f;
    QElapsedTimer t;
    t.start();
    // pg_total_relation_size counts the table, its TOAST data and its indexes. The first reading
    // thus already holds the primary key's index, and the second, after LabelDatabase has opened
    // the table, adds the search indexes.
    const auto size = [&] {
        double bytes = 0;
        QSqlDatabase db = QSqlDatabase::database("fill");
        QSqlQuery q(QStringLiteral("SELECT pg_table_size('\"Label_Index\"'), "
                                   "pg_total_relation_size('\"Label_Index\"')"),
                    db);
        if (q.next())
            bytes = q.value(1).toDouble();
        return mib(qint64(bytes));
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "fill");
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(server.port());
        db.setUserName(test::PostgresServer::user());
        db.setDatabaseName(QStringLiteral("labels"));
        db.setConnectOptions(QStringLiteral("options=-cclient_min_messages=warning"));
        db.open();
        fillTable(db, "BIGSERIAL PRIMARY KEY", records, texts);
        // Gives the planner fresh statistics before a search is timed. VACUUM cannot run inside a
        // transaction, and fillTable has ended its last one by now.
        QSqlQuery(QStringLiteral("VACUUM ANALYZE \"Label_Index\""), db);
        f.table = size();
    }
    std::printf("\n== server, %lld records (filled in %.1f s)\n", static_cast<long long>(records),
                t.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    {
        QSqlDatabase db = QSqlDatabase::database("fill");
        std::vector<double> scan;
        for (const Case& c : all) {
            QSqlQuery s(db);
            s.prepare(c.fields == SearchFields::Title
                          ? QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" t WHERE "
                                           "lower(t.\"Title\" COLLATE \"C\") LIKE ? ESCAPE '\\' "
                                           "ORDER BY \"ID\" LIMIT 1")
                          : QStringLiteral("SELECT \"ID\" FROM \"Label_Index\" t WHERE "
                                           "(lower(t.\"Title\" COLLATE \"C\") LIKE ? ESCAPE '\\' "
                                           "OR lower(t.\"Index\" COLLATE \"C\") LIKE ? ESCAPE "
                                           "'\\') ORDER BY \"ID\" LIMIT 1"));
            // The statement lowers the column, so the text must be lowered too: "Quixotic" becomes
            // "quixotic". Under the C collation lower() changes ASCII letters alone, which is
            // enough because the other characters in the records have no case.
            const QString pattern = containsPattern(c.text.toLower());
            scan.push_back(time([&] {
                s.addBindValue(pattern);
                if (c.fields == SearchFields::TitleOrIndex)
                    s.addBindValue(pattern);
                s.exec();
                s.next();
            }));
        }
        f.scan = scan;
    }
    t.restart();
    {
        LabelDatabase db(where, false);
        // Includes connecting to the server as well as making the indexes.
        f.build = t.nsecsElapsed() / 1e9;
        if (!db.hasSearchIndex())
            std::printf("!! NOT indexed\n");
        f.indexed = searches(db, all);
        qint64 n = records;
        f.addIndexed = time([&] { db.addNew(texts.record(n++, 0)); });
    }
    f.file = size();
    QSqlDatabase::database("fill").close();
    QSqlDatabase::removeDatabase("fill");
    std::printf("table %.1f MiB, with the trigram indexes %.1f MiB (%.2f x), indexes made in "
                "%.1f s\n",
                f.table, f.file, f.file / f.table, f.build);
    std::fflush(stdout);
    return f;
}

void print(qint64 records, const std::vector<Case>& all, const std::optional<Figures>& file,
           const std::optional<Figures>& server)
{
    std::printf("\n== %lld records, milliseconds (median)\n", static_cast<long long>(records));
    std::printf("%-8s %-38s %10s %10s %10s %10s\n", "fields", "search", "file scan", "file idx",
                "srv scan", "srv idx");
    // Gives one time by its position in the list of cases, or a dash for a side that was switched
    // off or had no server.
    const auto cell = [](const std::optional<Figures>& f, bool indexed, size_t i) {
        if (!f)
            return std::string("-");
        char b[32];
        std::snprintf(b, sizeof b, "%.3f", indexed ? f->indexed[i] : f->scan[i]);
        return std::string(b);
    };
    for (size_t i = 0; i < all.size(); ++i)
        std::printf("%-8s %-38s %10s %10s %10s %10s\n",
                    all[i].fields == SearchFields::Title ? "title" : "+tracks", all[i].what,
                    cell(file, false, i).c_str(), cell(file, true, i).c_str(),
                    cell(server, false, i).c_str(), cell(server, true, i).c_str());
    if (file)
        std::printf("file: table %.1f MiB, with index %.1f MiB (%.2f x), build %.1f s, add %.3f "
                    "ms\n",
                    file->table, file->file, file->file / file->table, file->build,
                    file->addIndexed);
    if (server)
        std::printf("server: table %.1f MiB, with indexes %.1f MiB (%.2f x), build %.1f s, add "
                    "%.3f ms\n",
                    server->table, server->file, server->file / server->table, server->build,
                    server->addIndexed);
    std::fflush(stdout);
}
} // namespace

// Each of the two options switches off the other side; given together they leave neither, and the
// table shows dashes. Other arguments are read as counts of records.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<qint64> sizes;
    bool fileSide = true, serverSide = true;
    for (const QString& a : app.arguments().mid(1)) {
        if (a == QLatin1String("--file-only"))
            serverSide = false;
        else if (a == QLatin1String("--server-only"))
            fileSide = false;
        else
            sizes.push_back(a.toLongLong());
    }
    if (sizes.empty())
        sizes = {100000, 1000000};
    // A temporary Texts is enough here, because its first word is the same as in the objects that
    // fill the tables.
    const std::vector<Case> all = cases(Texts());
    for (qint64 n : sizes) {
        std::optional<Figures> file, server;
        if (fileSide)
            file = runFile(n, all);
        if (serverSide)
            server = runServer(n, all);
        print(n, all, file, server);
    }
    return 0;
}
