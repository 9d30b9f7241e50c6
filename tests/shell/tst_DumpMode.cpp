/*
 * Runs the program as a separate process with --dump and checks its exit status, the JSON on its
 * output and the text on its error stream. A new label is compared byte for byte with a stored
 * dump; the other tests look at the order of the keys and at the fields that matter to them. Input
 * files come from the fixtures or are put together as raw bytes in a temporary directory, since
 * their encoding is part of what is tested.
 */
#include "document/AnsiCodec.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;
using namespace tavori::test;

namespace {

// Compared as a whole list with the keys of a dump, so a missing, added or moved field fails the
// test.
const QStringList kFieldOrder = {
    "strTitle",          "strTitleFont", "intTitleSize",   "intTitleBold",   "intTitleItalic",
    "intTitleAlign",     "strRear",      "strIndex",       "strIndexFont",   "intIndexSize",
    "intIndexAlign",     "strPicture",   "strStdFont",     "intStdSize",     "intStdBold",
    "intStdItalic",      "intIndexBold", "intIndexItalic", "intBorderStyle", "intSealCount",
    "sngTitlePos",       "intLayout",    "lngStdColor",    "lngTitleColor",  "lngIndexColor",
    "lngTitleBackColor",
};

QStringList keysInOrder(const QByteArray& json)
{
    // The order is taken from the text because QJsonObject sorts its keys. The pattern is tied to
    // the start of a line, so it counts on the dump putting each key on a line of its own.
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("^\\s*\"(\\w+)\":"),
                                        QRegularExpression::MultilineOption);
    auto it = key.globalMatch(QString::fromUtf8(json));
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

QJsonObject parsed(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // After a parse error the document is null and object() gives an empty object, so the warning
    // explains the failed comparisons that follow.
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return doc.object();
}

QByteArray labelWithTitle(const QByteArray& titleBytes)
{
    QByteArray bytes = readAll(fixture("labelfile/new-2.1.cdb"));
    // The title is the item after the version line and is empty in the fixture. The bytes go
    // between its quotes as they are, not converted, so the caller must pass them in the file's
    // own encoding.
    bytes.replace("\"Tavo_v2.1_Data\"\r\n\"\"", "\"Tavo_v2.1_Data\"\r\n\"" + titleBytes + '"');
    return bytes;
}

} // namespace

class tst_DumpMode : public QObject
{
    Q_OBJECT
private slots:
    void newLabel()
    {
        const ProcessResult r = runTavori({"--dump", fixture("labelfile/new-2.1.cdb")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, readAll(fixture("labelfile/new-2.1.json")));
    }

    void versions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("stdFont");
        QTest::addColumn<double>("titlePos");
        // qint64 because toInteger() returns that, and QCOMPARE wants the same type on both sides.
        QTest::addColumn<qint64>("titleBackColor");
        QTest::newRow("1.0") << "v1.0.cdb"
                             << "ＭＳ Ｐゴシック" << 0.0 << qint64(-2147483643);
        QTest::newRow("1.1") << "v1.1.cdb"
                             << "ＭＳ Ｐ明朝" << 0.0 << qint64(-2147483643);
        QTest::newRow("1.5") << "v1.5.cdb"
                             << "ＭＳ Ｐ明朝" << 2.5 << qint64(-2147483643);
        QTest::newRow("1.6") << "v1.6.cdb"
                             << "ＭＳ Ｐ明朝" << 2.5 << qint64(-2147483643);
        QTest::newRow("1.7") << "v1.7.cdb"
                             << "ＭＳ Ｐ明朝" << 2.5 << qint64(12632256);
        QTest::newRow("2.1") << "v2.1.cdb"
                             << "ＭＳ Ｐ明朝" << 2.5 << qint64(12632256);
    }
    void versions()
    {
        QFETCH(QString, file);
        QFETCH(QString, stdFont);
        QFETCH(double, titlePos);
        QFETCH(qint64, titleBackColor);
        const ProcessResult r = runTavori({"--dump", fixture("labelfile/" + file)});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(keysInOrder(r.out), kFieldOrder);
        const QJsonObject o = parsed(r.out);
        QCOMPARE(o.value("strTitle").toString(), QStringLiteral("Title\r\n第二行"));
        // toInteger() falls back to 0 for a value that is not a number, so a flag written as JSON
        // true would fail here.
        QCOMPARE(o.value("intTitleItalic").toInteger(), -1);
        QCOMPARE(o.value("strStdFont").toString(), stdFont);
        QVERIFY(o.value("sngTitlePos").isDouble());
        QCOMPARE(o.value("sngTitlePos").toDouble(), titlePos);
        QCOMPARE(o.value("lngTitleBackColor").toInteger(), titleBackColor);
        // Compares the names as strings. "v1.6.cdb" is longer than "v1.6" with the same start and
        // so counts as greater, while "v1.5.cdb" is smaller; the stored index colour is thus
        // expected from 1.6 on.
        QCOMPARE(o.value("lngIndexColor").toInteger(), file >= "v1.6" ? 16711680 : -2147483640);
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stderrSays");
        QTest::addColumn<qint64>("titleBackColor"); // read, or a new label's
        QByteArray cut = readAll(fixture("labelfile/v2.1.cdb"));
        // Takes the last 15 bytes off, the quoted end item and its line break. The fields before
        // it are still read, hence the file's own 12632256 in this row and not the 16777215 of a
        // new label.
        cut.chop(QByteArray("\"End_of_Data\"\r\n").size());
        QTest::newRow("end item missing") << cut << 1 << "終わりの印" << qint64(12632256);
        QTest::newRow("version line in other letter case")
            << QByteArray("\"TAVO_V2.1_DATA\"\r\n") << 3 << "Data File Error."
            << qint64(16777215);
        QTest::newRow("no such file") << QByteArray() << 1 << "label.cdb" << qint64(16777215);
    }
    void exitStatuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, stderrSays);
        QFETCH(qint64, titleBackColor);
        QTemporaryDir dir;
        const QString path = dir.filePath("label.cdb");
        if (!bytes.isEmpty())
            QVERIFY(writeAll(path, bytes));
        const ProcessResult r = runTavori({"--dump", path});
        QCOMPARE(r.exitCode, status);
        QVERIFY2(QString::fromUtf8(r.err).contains(stderrSays), r.err.constData());
        // The state the reader left is still printed.
        QCOMPARE(keysInOrder(r.out), kFieldOrder);
        const QJsonObject o = parsed(r.out);
        QCOMPARE(o.value("lngTitleBackColor").toInteger(), titleBackColor);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{"--dump"};
        QTest::newRow("with a side") << QStringList{"--dump", "--side", "B", "x.cdb"};
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        const ProcessResult r = runTavori(arguments);
        QCOMPARE(r.exitCode, 2);
        // Unlike the failures in exitStatuses(), wrong arguments leave the output empty: there is
        // no label state to print.
        QVERIFY(r.out.isEmpty());
    }

    void textsAreEscaped()
    {
        QTemporaryDir dir;
        // Holds a backslash, a tab, a control character and a line break, then two double-byte
        // characters. For 0x8160 the Windows code page and other Shift-JIS tables give different
        // characters, so the expected ～ also fixes which table is used.
        const QByteArray title = "back\\slash\ttab\x01one\r\nline \x82\xa0\x81\x60";
        QVERIFY(writeAll(dir.filePath("label.cdb"), labelWithTitle(title)));
        const ProcessResult r = runTavori({"--dump", dir.filePath("label.cdb")});
        QCOMPARE(r.exitCode, 0);
        // Read back through the JSON parser, so it does not matter which valid form of escape the
        // dump chose.
        QCOMPARE(parsed(r.out).value("strTitle").toString(),
                 QStringLiteral("back\\slash\ttab\x01one\r\nline あ～"));
    }

    void bareNameIsTakenFromTheWorkingDirectory()
    {
        // The second argument is the directory the process runs in, where the bare name must be
        // found.
        const ProcessResult r =
            runTavori({"--dump", "v1.4.cdb"}, fixture(QStringLiteral("labelfile")));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(parsed(r.out).value("intSealCount").toInteger(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_DumpMode)
#include "tst_DumpMode.moc"
