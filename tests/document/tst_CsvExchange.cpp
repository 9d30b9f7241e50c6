#include "document/AnsiCodec.h"
#include "document/CsvExchange.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // Each case runs in an empty current directory of its own.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }
    void cleanup()
    {
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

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
        QTest::newRow("a line that reads ---")
            << "---"
            << "" << QByteArray("\"---\",\"---\"\r\n\"\",\"---\"\r\n");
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
};

QTEST_GUILESS_MAIN(tst_CsvExchange)
#include "tst_CsvExchange.moc"
