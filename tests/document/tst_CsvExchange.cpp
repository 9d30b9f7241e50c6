#include "document/AnsiCodec.h"
#include "document/CsvExchange.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTest>

#include <optional>
#include <sys/stat.h>

using namespace tavori;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QStringList repeatLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::number(i);
    return lines;
}
} // namespace

class tst_CsvExchange : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    // Each case runs in an empty current directory of its own.
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void cleanup() { m_dir.reset(); }

    void defaultFileName_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("csv");
        QTest::newRow("new label") << "new.cdb"
                                   << "new.csv";
        QTest::newRow("upper case") << "DISC.CDB"
                                    << "DISC.csv";
        QTest::newRow("no extension") << "album"
                                      << "alcsv";
        QTest::newRow("three characters") << "abc"
                                          << "csv";
        QTest::newRow("two characters") << "ab"
                                        << "ab.csv";
        QTest::newRow("empty") << ""
                               << ".csv";
    }
    void defaultFileName()
    {
        QFETCH(QString, label);
        QFETCH(QString, csv);
        QCOMPARE(CsvExchange::defaultFileName(label), csv);
    }

    void exportBytes_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("new label") << ""
                                   << "" << QByteArray("\"\",\"---\"\r\n\"\",\"---\"\r\n");
        QTest::newRow("two-line title")
            << "A\r\nB"
            << "1" << QByteArray("\"A\",\"B\",\"---\"\r\n\"1\",\"---\"\r\n");
        QTest::newRow("text ending in a line break")
            << "A\r\n"
            << "1\r\n\r\n2" << QByteArray("\"A\",\"\",\"---\"\r\n\"1\",\"\",\"2\",\"---\"\r\n");
        QTest::newRow("commas stay inside the quotes")
            << "a,b"
            << "" << QByteArray("\"a,b\",\"---\"\r\n\"\",\"---\"\r\n");
        // ” is 0x81 0x68, ～ is 0x81 0x60 in the Windows table, 曲 is 0x8B 0xC8.
        QTest::newRow("quote becomes a closing quote mark")
            << "say \"hi\""
            << "" << QByteArray("\"say \x81\x68hi\x81\x68\",\"---\"\r\n\"\",\"---\"\r\n");
        QTest::newRow("code page 932")
            << QString::fromUtf8("曲～") << QString::fromUtf8("ｱ")
            << QByteArray("\"\x8B\xC8\x81\x60\",\"---\"\r\n\"\xB1\",\"---\"\r\n");
        QTest::newRow("the character after a CR is skipped")
            << "A\rXB"
            << "" << QByteArray("\"A\",\"B\",\"---\"\r\n\"\",\"---\"\r\n");
    }
    void exportBytes()
    {
        QFETCH(QString, title);
        QFETCH(QString, index);
        QFETCH(QByteArray, bytes);
        LabelDocument doc;
        doc.strTitle = title;
        doc.strIndex = index;
        doc.strRear = QStringLiteral("spine, never written");
        CsvExchange::exportFile(doc, QStringLiteral("out.csv"));
        QCOMPARE(test::readAll(QStringLiteral("out.csv")), bytes);
    }

    void lineLimit()
    {
        QCOMPARE(CsvExchange::cutLines(repeatLines(65).join(kCrLf)).size(), 65);
        QVERIFY_THROWS_EXCEPTION(CsvError, CsvExchange::cutLines(repeatLines(66).join(kCrLf)));
        // 65 lines and a trailing break make a 66th, empty line.
        QVERIFY_THROWS_EXCEPTION(CsvError,
                                 CsvExchange::cutLines(repeatLines(65).join(kCrLf) + kCrLf));
        QVERIFY_THROWS_EXCEPTION(CsvError, CsvExchange::cutLines(QStringLiteral("A\r")));
    }

    // A text the file cannot take leaves an earlier file of that name as it was.
    void failedExportWritesNothing_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::newRow("66 title lines") << repeatLines(66).join(kCrLf) << "";
        QTest::newRow("66 index lines") << "" << repeatLines(66).join(kCrLf);
        QTest::newRow("title ends with CR") << "A\r"
                                            << "";
        QTest::newRow("character outside code page 932") << "A" << QString::fromUtf8("ok\r\n한");
        QTest::newRow("emoji") << QString::fromUtf8("😀") << "";
        // It would read back as the end of the title, cutting the track list.
        QTest::newRow("a title line ---") << "A\r\n---\r\nB"
                                          << "";
        QTest::newRow("an index line ---") << ""
                                           << "---";
    }
    void failedExportWritesNothing()
    {
        QFETCH(QString, title);
        QFETCH(QString, index);
        const QString path = QStringLiteral("kept.csv");
        const QByteArray before("earlier contents\r\n");
        QVERIFY(test::writeAll(path, before));
        LabelDocument doc;
        doc.strTitle = title;
        doc.strIndex = index;
        bool failed = false;
        try {
            CsvExchange::exportFile(doc, path);
        } catch (const CsvError&) {
            failed = true;
        } catch (const EncodeError&) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(test::readAll(path), before);
        QVERIFY(!QFileInfo::exists(QStringLiteral("absent.csv")));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 CsvExchange::exportFile(doc, QStringLiteral("absent.csv")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("absent.csv")));
        QCOMPARE(QDir().entryList({QStringLiteral("*")}, QDir::Files | QDir::Hidden).size(), 1);
    }

    void exportIntoMissingFolderFails()
    {
        LabelDocument doc;
        QVERIFY_THROWS_EXCEPTION(CsvError,
                                 CsvExchange::exportFile(doc, QStringLiteral("no/such/x.csv")));
    }

    void import_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("complete"); // both records read without a failure
        QTest::newRow("two records")
            << QByteArray("\"A\",\"B\",\"---\"\r\n\"1\",\"2\",\"---\"\r\n") << "A\r\nB"
            << "1\r\n2" << true;
        QTest::newRow("empty records") << QByteArray("\"---\"\r\n\"---\"\r\n") << ""
                                       << "" << true;
        QTest::newRow("commas inside quotes")
            << QByteArray("\"a,b\",\"---\"\r\n\"---\"\r\n") << "a,b"
            << "" << true;
        QTest::newRow("code page 932")
            << QByteArray("\"\x8B\xC8\x81\x60\",\"---\"\r\n\"\xB1\",\"---\"\r\n")
            << QString::fromUtf8("曲～") << QString::fromUtf8("ｱ") << true;
        QTest::newRow("UTF-8, as a spreadsheet saves it")
            << QByteArray("\xEF\xBB\xBF\"曲～\",\"---\"\r\n\"ｱ\",\"---\"\r\n")
            << QString::fromUtf8("曲～") << QString::fromUtf8("ｱ") << true;
        QTest::newRow("unquoted fields") << QByteArray("A,---\r\n1,2,---\r\n") << "A"
                                         << "1\r\n2" << true;
        QTest::newRow("anything after the index marker is never read")
            << QByteArray("\"T\",\"---\"\r\n\"I\",\"---\"\r\n\"more\",\"---\"\r\n") << "T"
            << "I" << true;
        // A title line "---" ends the title; the rest of the title becomes the
        // index and the title's own marker ends it.
        QTest::newRow("--- inside the title")
            << QByteArray("\"A\",\"---\",\"B\",\"---\"\r\n\"1\",\"---\"\r\n") << "A"
            << "B" << true;
        QTest::newRow("one marker, fields after it")
            << QByteArray("\"A\",\"---\"\r\n\"1\",\"2\"\r\n") << "A"
            << "1\r\n2" << true;
        // A file that is no CSV file of this program changes nothing.
        QTest::newRow("one marker, nothing after it")
            << QByteArray("\"A\",\"B\",\"---\"\r\n") << "old title"
            << "old index" << false;
        QTest::newRow("no marker at all") << QByteArray("\"A\",\"B\"\r\n\"1\"\r\n") << "old title"
                                          << "old index" << false;
        QTest::newRow("empty file") << QByteArray() << "old title"
                                    << "old index" << false;
        QTest::newRow("a label file")
            << test::readAll(test::fixture("labelfile/v2.1.cdb")) << "old title"
            << "old index" << false;
        QTest::newRow("doubled quotes, as a spreadsheet writes a quote")
            << QByteArray("\xEF\xBB\xBF\"1. A\",\"2. 曲 \"\"引用\"\" 二\",\"---\"\r\n\"---\"\r\n")
            << QString::fromUtf8("1. A\r\n2. 曲 \"引用\" 二") << "" << true;
    }

    // An item the reader can take only in part is refused with its line,
    // never cut, and the label stays as it was.
    void unreadableItemIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("saying");
        QTest::newRow("lone quotes inside an item")
            << QByteArray("\"1. A\",\"---\"\r\n\"2. 曲 \"引用\" 二\",\"---\"\r\n")
            << QString::fromUtf8("2行目");
        QTest::newRow("closing quote missing")
            << QByteArray("\"A\",\r\n\"B\",\r\n\"C,---,\r\n---\r\n")
            << QString::fromUtf8("3行目の項目が読めません。引用符が閉じていません。");
    }
    void unreadableItemIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, saying);
        QVERIFY(test::writeAll(QStringLiteral("in.csv"), bytes));
        LabelDocument doc;
        doc.strTitle = QStringLiteral("old title");
        doc.strIndex = QStringLiteral("old index");
        try {
            CsvExchange::importFile(doc, QStringLiteral("in.csv"), kCrLf);
            QFAIL("the import did not fail");
        } catch (const CsvError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("in.csv")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(saying), qPrintable(e.message()));
        }
        QCOMPARE(doc.strTitle, QStringLiteral("old title"));
        QCOMPARE(doc.strIndex, QStringLiteral("old index"));
    }
    void import()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, index);
        QFETCH(bool, complete);
        QVERIFY(test::writeAll(QStringLiteral("in.csv"), bytes));
        LabelDocument doc;
        doc.strTitle = QStringLiteral("old title");
        doc.strIndex = QStringLiteral("old index");
        doc.strRear = QStringLiteral("spine");
        const LabelDocument before = doc;
        bool read = true;
        try {
            CsvExchange::importFile(doc, QStringLiteral("in.csv"), kCrLf);
        } catch (const CsvError&) {
            read = false;
        }
        QCOMPARE(read, complete);
        QCOMPARE(doc.strTitle, title);
        QCOMPARE(doc.strIndex, index);
        doc.strTitle = before.strTitle;
        doc.strIndex = before.strIndex;
        QCOMPARE(doc, before);
    }

    void importOfMissingFileChangesNothing()
    {
        LabelDocument doc;
        doc.strTitle = QStringLiteral("T");
        QVERIFY_THROWS_EXCEPTION(CsvError,
                                 CsvExchange::importFile(doc, QStringLiteral("none.csv"), kCrLf));
        QCOMPARE(doc.strTitle, QStringLiteral("T"));
        // A pipe that nobody writes to reads as an empty file instead of keeping
        // the import waiting for a writer.
        QCOMPARE(::mkfifo("pipe.csv", 0600), 0);
        doc.strIndex = QStringLiteral("I");
        QVERIFY_THROWS_EXCEPTION(CsvError,
                                 CsvExchange::importFile(doc, QStringLiteral("pipe.csv"), kCrLf));
        QCOMPARE(doc.strTitle, QStringLiteral("T"));
        QCOMPARE(doc.strIndex, QStringLiteral("I"));
    }

    // Export then import gives back the same texts, however often it is done.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::newRow("new label") << ""
                                   << "";
        QTest::newRow("lines") << "A\r\nB"
                               << "1. one\r\n2. two, three\r\n3.";
        QTest::newRow("trailing and blank lines") << "A\r\n"
                                                  << "\r\n\r\nX\r\n";
        QTest::newRow("japanese") << QString::fromUtf8("夏の\r\nアルバム～")
                                  << QString::fromUtf8("ｱｲｳ");
        QTest::newRow("65 lines") << repeatLines(65).join(kCrLf) << repeatLines(65).join(kCrLf);
    }
    void roundTrip()
    {
        QFETCH(QString, title);
        QFETCH(QString, index);
        LabelDocument doc;
        doc.strTitle = title;
        doc.strIndex = index;
        for (int pass = 0; pass < 3; ++pass) {
            CsvExchange::exportFile(doc, QStringLiteral("trip.csv"));
            LabelDocument back;
            CsvExchange::importFile(back, QStringLiteral("trip.csv"), kCrLf);
            QCOMPARE(back.strTitle, title);
            QCOMPARE(back.strIndex, index);
            doc = back;
        }
    }

    void quoteReadsBackAsClosingQuoteMark()
    {
        LabelDocument doc;
        doc.strTitle = QStringLiteral("say \"hi\", then go");
        CsvExchange::exportFile(doc, QStringLiteral("q.csv"));
        LabelDocument back;
        CsvExchange::importFile(back, QStringLiteral("q.csv"), kCrLf);
        QCOMPARE(back.strTitle, QString::fromUtf8("say ”hi”, then go"));
        QCOMPARE(back.strIndex, QString());
    }
};

QTEST_GUILESS_MAIN(tst_CsvExchange)
#include "tst_CsvExchange.moc"
