#include "document/ItemReader.h"

#include <QTest>

using namespace tavori;

class tst_ItemReader : public QObject
{
    Q_OBJECT
private slots:
    void items_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one per line") << "\"a\"\r\n12\r\n\"\"\r\n" << QStringList{"a", "12", ""};
        QTest::newRow("several on a line")
            << "\"a\",12,\"b\"\r\n3" << QStringList{"a", "12", "b", "3"};
        QTest::newRow("lone LF") << "\"a\"\n12\n" << QStringList{"a", "12"};
        QTest::newRow("lone CR") << "1\r2" << QStringList{"1", "2"};
        QTest::newRow("blanks before items") << "  \"a\",   7\r\n\t8" << QStringList{"a", "7", "8"};
        QTest::newRow("quoted text over lines") << "\"one\r\ntwo\r\nthree\"\r\n5\r\n"
                                                << QStringList{"one\r\ntwo\r\nthree", "5"};
        QTest::newRow("comma inside quotes") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("unquoted text") << "Tavo_v2.1_Data\r\nabc def\r\n"
                                       << QStringList{"Tavo_v2.1_Data", "abc def"};
        QTest::newRow("rest after closing quote dropped") << "\"a\"xyz,2" << QStringList{"a", "2"};
        QTest::newRow("blank after closing quote") << "\"a\" ,2\r\n" << QStringList{"a", "2"};
        QTest::newRow("no line end at the end") << "\"End_of_Data\"" << QStringList{"End_of_Data"};
        QTest::newRow("empty line is an empty item") << "1\r\n\r\n2" << QStringList{"1", "", "2"};
        QTest::newRow("unterminated quote runs to the end")
            << "\"abc\r\n1,2" << QStringList{"abc\r\n1,2"};
        QTest::newRow("empty text") << "" << QStringList{};
        // Spreadsheets write a quote inside a quoted item as two.
        QTest::newRow("doubled quote is one quote")
            << "\"2. a \"\"b\"\" c\",\"---\"" << QStringList{"2. a \"b\" c", "---"};
        QTest::newRow("doubled quotes alone") << "\"\"\"\",1" << QStringList{"\"", "1"};
        QTest::newRow("empty items stay empty") << "\"\",\"\"\r\n\"\"" << QStringList{"", "", ""};
        QTest::newRow("doubled quote over lines")
            << "\"a\r\n\"\"b\"\"\"\r\n1" << QStringList{"a\r\n\"b\"", "1"};
    }
    void items()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        ItemReader reader(text);
        QStringList got;
        while (!reader.atEnd()) {
            const std::optional<QString> item = reader.next();
            QVERIFY(item);
            got << *item;
            QVERIFY(got.size() < 100);
        }
        QCOMPARE(got, items);
        QCOMPARE(reader.itemNumber(), items.size());
        // Reading past the end is a failure, every time.
        QVERIFY(!reader.next());
        QVERIFY(!reader.next());
    }

    void positionsForMessages()
    {
        ItemReader reader(QStringLiteral("\"a\r\nb\"\r\n1,2\r\n\"c\"\r\n"));
        QCOMPARE(*reader.next(), QStringLiteral("a\r\nb"));
        QCOMPARE(reader.lineNumber(), 1);
        QVERIFY(reader.lastWasQuoted());
        QCOMPARE(*reader.next(), QStringLiteral("1"));
        QCOMPARE(reader.lineNumber(), 3);
        QVERIFY(!reader.lastWasQuoted());
        QCOMPARE(*reader.next(), QStringLiteral("2"));
        QCOMPARE(reader.lineNumber(), 3);
        QCOMPARE(reader.itemNumber(), 3);
        QCOMPARE(*reader.next(), QStringLiteral("c"));
        QCOMPARE(reader.lineNumber(), 4);
        QVERIFY(reader.atEnd());
    }

    // What the reader could take only in part is told, so callers can refuse it.
    void itemsTakenInPart()
    {
        ItemReader reader(QStringLiteral("\"a\"\"b\" ,\"c\"d\"\r\n\"e\r\nf"));
        QCOMPARE(*reader.next(), QStringLiteral("a\"b"));
        QVERIFY(!reader.lastHadTextAfterQuote());
        QVERIFY(!reader.lastWasUnterminated());
        QCOMPARE(*reader.next(), QStringLiteral("c"));
        QVERIFY(reader.lastHadTextAfterQuote());
        QCOMPARE(*reader.next(), QStringLiteral("e\r\nf"));
        QVERIFY(!reader.lastHadTextAfterQuote());
        QVERIFY(reader.lastWasUnterminated());
        QCOMPARE(reader.lineNumber(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ItemReader)
#include "tst_ItemReader.moc"
