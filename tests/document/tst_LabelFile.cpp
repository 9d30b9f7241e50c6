/*
 * Checks how labels are saved to and loaded from label files: the exact bytes in code page 932,
 * older versions of the format, the forms numbers may take, damaged input, and failures that must
 * leave a file or a label as it was. fileLabel() gives a document and fileItems() the same label
 * as the items of a file; many tests change one item, turn the list into bytes with fileOf() and
 * load them into untouchedLabel(). As that start holds marker values, the comparison also shows
 * fields a read left alone. fileLabel(), fileItems() and the version fixtures describe one label
 * and have to be changed together.
 */
#include "document/AnsiCodec.h"
#include "document/ItemReader.h"
#include "document/LabelFields.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "platform/MessageBoxes.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tavori;
using namespace tavori::test;

namespace {

// The label that the version files of tests/data/labelfile hold, as far as
// their version carries it.
LabelDocument fileLabel()
{
    // Most values differ from those the reader presets, so a field that was not read stands out.
    // The title uses 0 and -1 for off and on while the other bold and italic fields use 1, because
    // both forms of on have to survive. intIndexFit is not set here.
    LabelDocument d;
    d.strTitle = QStringLiteral("Title\r\n第二行");
    d.strTitleFont = QStringLiteral("ＭＳ 明朝");
    d.intTitleSize = 20;
    d.intTitleBold = 0;
    d.intTitleItalic = -1;
    d.intTitleAlign = 1;
    d.strRear = QStringLiteral("Spine");
    d.strIndex = QStringLiteral("1. one\r\n2. two\r\n3. three");
    d.strIndexFont = QStringLiteral("ＭＳ ゴシック");
    d.intIndexSize = 10;
    d.intIndexAlign = 2;
    d.strPicture = QStringLiteral("pics/cover.bmp");
    d.strStdFont = QStringLiteral("ＭＳ Ｐ明朝");
    d.intStdSize = 11;
    d.intStdBold = 1;
    d.intStdItalic = 1;
    d.intIndexBold = 1;
    d.intIndexItalic = 1;
    d.intBorderStyle = 5;
    d.intSealCount = 2;
    d.sngTitlePos = 2.5f;
    d.intLayout = 3;
    d.lngStdColor = 255;
    d.lngTitleColor = 65280;
    d.lngIndexColor = 16711680;
    d.lngTitleBackColor = 12632256;
    return d;
}

// The v2.1 file of fileLabel(), item by item, for files with one item changed.
QStringList fileItems()
{
    // Position 0 is the version line, 1 to 26 are the fields in the order of labelFields(), and 27
    // is the end marker. Position n thus belongs to labelFields()[n - 1], while messages count
    // from 1: position 3, the title size, is 項目4. Texts carry their quotes here, numbers have
    // none.
    return {
        "\"Tavo_v2.1_Data\"",
        "\"Title\r\n第二行\"",
        "\"ＭＳ 明朝\"",
        "20",
        "0",
        "-1",
        "1",
        "\"Spine\"",
        "\"1. one\r\n2. two\r\n3. three\"",
        "\"ＭＳ ゴシック\"",
        "10",
        "2",
        "\"pics/cover.bmp\"",
        "\"ＭＳ Ｐ明朝\"",
        "11",
        "1",
        "1",
        "1",
        "1",
        "5",
        "2",
        "2.5",
        "3",
        "255",
        "65280",
        "16711680",
        "12632256",
        "\"End_of_Data\"",
    };
}

// The last item gets a line end too, so text appended to the result starts on a new line.
QByteArray fileOf(const QStringList& items)
{
    return AnsiCodec::encode(items.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Values no file holds and no reader sets, to see which fields a read touched.
LabelDocument untouchedLabel()
{
    LabelDocument d;
    // Goes through the table of fields, so a field added there gets a marker without a change
    // here.
    for (const LabelField& f : labelFields()) {
        switch (f.kind) {
        case FieldKind::Text:
            // The dot binds tighter than .*, so this reads as d.*(f.text): f.text is a pointer to
            // a member of the document.
            d.*f.text = QStringLiteral("untouched");
            break;
        case FieldKind::Int16:
            d.*f.int16 = 77;
            break;
        case FieldKind::Int32:
            d.*f.int32 = 777;
            break;
        case FieldKind::Float32:
            d.*f.float32 = 7.75f;
            break;
        }
    }
    return d;
}

// What the reader sets before it opens the file.
void setPreRead(LabelDocument& d)
{
    // These 14 fields are the same ones that versions_data lists as missing from version 1.0. A
    // file of an older version leaves them at these values, and so does a read that fails before
    // reaching them.
    d.strStdFont = QStringLiteral("ＭＳ Ｐゴシック");
    d.intStdSize = 9;
    d.intStdBold = 0;
    d.intStdItalic = 0;
    d.intIndexBold = 0;
    d.intIndexItalic = 0;
    d.intBorderStyle = 3;
    d.intSealCount = 1;
    d.intLayout = 1;
    d.sngTitlePos = 0;
    // The top bit is set, so the value is written as unsigned and becomes negative in the qint32
    // field.
    d.lngTitleColor = qint32(0x80000008u);
    d.lngStdColor = qint32(0x80000008u);
    d.lngIndexColor = qint32(0x80000008u);
    d.lngTitleBackColor = qint32(0x80000005u);
}

// A misspelt name in a data row ends the whole run through qFatal, so it can't pass as a field
// without a difference.
const LabelField& field(const QString& name)
{
    for (const LabelField& f : labelFields()) {
        if (name == QLatin1String(f.name))
            return f;
    }
    qFatal("no field %s", qPrintable(name));
}

// kind decides which of the member pointers in f is the one to use; the same holds in show() and
// untouchedLabel().
void copyField(LabelDocument& to, const LabelDocument& from, const LabelField& f)
{
    switch (f.kind) {
    case FieldKind::Text:
        to.*f.text = from.*f.text;
        break;
    case FieldKind::Int16:
        to.*f.int16 = from.*f.int16;
        break;
    case FieldKind::Int32:
        to.*f.int32 = from.*f.int32;
        break;
    case FieldKind::Float32:
        to.*f.float32 = from.*f.float32;
        break;
    }
}

QString show(const LabelDocument& d, const LabelField& f)
{
    switch (f.kind) {
    case FieldKind::Text:
        // The quotes make an empty text and blanks at its ends visible in the failure message.
        return QLatin1Char('"') + d.*f.text + QLatin1Char('"');
    case FieldKind::Int16:
        return QString::number(d.*f.int16);
    case FieldKind::Int32:
        return QString::number(d.*f.int32);
    case FieldKind::Float32:
        // Nine significant digits are enough to tell any two different float32 values apart, so
        // comparing the texts is as strict as comparing the numbers.
        return QString::number(double(d.*f.float32), 'g', 9);
    }
    return {};
}

// Names every field that differs, so a failure says which.
QString differences(const LabelDocument& actual, const LabelDocument& expected)
{
    // Empty when the labels agree in the fields labelFields() lists; COMPARE_LABELS relies on
    // that. intIndexFit is not among them, so tests that care about it compare it separately.
    QStringList out;
    for (const LabelField& f : labelFields()) {
        const QString a = show(actual, f);
        const QString e = show(expected, f);
        if (a != e)
            out << QStringLiteral("%1: %2, expected %3").arg(QLatin1String(f.name), a, e);
    }
    return out.join(QStringLiteral("; "));
}

// A macro and not a function, so that a failure is reported at the line of the test and also
// leaves the test.
#define COMPARE_LABELS(actual, expected) QCOMPARE(differences(actual, expected), QString())

// A directory of its own with a run state pointing into it. The directory and what is in it are
// removed when the object goes.
struct Place
{
    QTemporaryDir dir;
    RunState state;
    explicit Place(const QString& name = QStringLiteral("label.cdb"))
    {
        // strPath ends in a slash. With an empty name the path is therefore the directory itself,
        // which the rows for a missing name use.
        state.strPath = dir.path() + QLatin1Char('/');
        state.strFileName = name;
    }
    QString path() const { return state.labelFilePath(); }
    // Hidden files are listed as well, so a temporary file left behind by a save would show up
    // even with a leading dot.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

// The tests share no members: each makes its own Place or reads a fixture where it lies, so they
// can be run singly and in any order.
class tst_LabelFile : public QObject
{
    Q_OBJECT
private slots:
    void newLabelIsWrittenByteForByte()
    {
        // Starting from markers, the saved bytes can only match the fixture if NewDocument gave a
        // value to each field that is saved.
        LabelDocument doc = untouchedLabel();
        Place place;
        NewDocument(doc, place.state);
        // NewDocument is handed the run state as well, so the file name is set after it.
        place.state.strFileName = QStringLiteral("label.cdb");
        // Saving over a longer file replaces all of it.
        QVERIFY(writeAll(place.path(), QByteArray(5000, 'x')));
        SaveLabelFile(doc, place.state);
        QCOMPARE(readAll(place.path()), readAll(fixture("labelfile/new-2.1.cdb")));
        // Nothing else may remain in the directory, such as a temporary file the save went
        // through.
        QCOMPARE(place.entries(), QStringList{"label.cdb"});
        // 18 bytes are the 14 characters of the version text, its two quotes and the line end.
        QCOMPARE(readAll(place.path()).left(18), QByteArray("\"Tavo_v2.1_Data\"\r\n"));
    }

    void writtenAndReadBack_data()
    {
        QTest::addColumn<LabelDocument>("label");
        QTest::newRow("new label") << test::newLabel();
        QTest::newRow("every field its own value") << fileLabel();
        LabelDocument edge = fileLabel();
        // Blanks, a comma and an empty line would end or split an unquoted item; inside the quotes
        // they have to come back unchanged.
        edge.strTitle = QStringLiteral("  indented, with comma\r\n\r\nand an empty line");
        edge.strRear = QStringLiteral("lone LF\nand lone CR\rinside");
        edge.strIndex.clear();
        edge.intTitleBold = -1; // the title's form of on
        edge.intIndexBold = 1;  // the check-box form of on
        // The ends of the int16 range, and below those of the int32 range, must be written and
        // read without being taken for an overflow.
        edge.intTitleSize = 32767;
        edge.intIndexSize = -32768;
        edge.lngStdColor = std::numeric_limits<qint32>::min();
        edge.lngTitleColor = std::numeric_limits<qint32>::max();
        edge.lngTitleBackColor = 0;
        // 0.1 has no exact binary form, so the text written has to be one that reads back as the
        // very same float.
        edge.sngTitlePos = 0.1f;
        QTest::newRow("edges of every type") << edge;
    }
    void writtenAndReadBack()
    {
        QFETCH(LabelDocument, label);
        Place place;
        SaveLabelFile(label, place.state);
        // Loading into markers means that equality with label can't come from values already
        // there.
        LabelDocument read = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(read, place.state, messages), LoadOutcome::Read);
        COMPARE_LABELS(read, label);
        QVERIFY(messages.shown.isEmpty());
    }

    void indexOverLinesIsOneItem()
    {
        LabelDocument doc = fileLabel();
        doc.strIndex = QStringLiteral("one\r\ntwo\r\nthree");
        Place place;
        SaveLabelFile(doc, place.state);
        const QList<QByteArray> lines = readAll(place.path()).split('\n');
        QCOMPARE(lines.value(9), QByteArray("\"one\r"));
        QCOMPARE(lines.value(10), QByteArray("two\r"));
        QCOMPARE(lines.value(11), QByteArray("three\"\r"));
    }

    // The fitting of the index is kept after the end marker: up to it, the
    // file is byte for byte the one written without the setting, so every
    // reader of the format, which stops there, reads the same label.
    void indexFitFollowsTheEndMarker()
    {
        LabelDocument doc = fileLabel();
        Place plain(QStringLiteral("plain.cdb"));
        SaveLabelFile(doc, plain.state);
        doc.intIndexFit = 1;
        Place fitted(QStringLiteral("fitted.cdb"));
        SaveLabelFile(doc, fitted.state);
        // Compares the whole file, not only the tail: the fitted file is the plain one plus two
        // lines.
        QCOMPARE(readAll(fitted.path()),
                 readAll(plain.path()) + QByteArray("\"IndexFit\"\r\n1\r\n"));

        // The items as any reader of the format takes them: the 28th is the end marker.
        ItemReader items(AnsiCodec::decodeFile(readAll(fitted.path())));
        // Passes over 27 items, the version line and the 26 fields, so that the next one is the
        // end marker.
        for (int i = 1; i < 28; ++i)
            QVERIFY(items.next());
        QCOMPARE(items.next(), std::optional<QString>(QStringLiteral("End_of_Data")));

        ScriptedMessageBoxes messages;
        LabelDocument read = untouchedLabel();
        QCOMPARE(LoadLabelFile(read, fitted.state, messages), LoadOutcome::Read);
        QCOMPARE(read, doc);
        // A file without it reads as not fitted, whatever the label was before.
        QCOMPARE(LoadLabelFile(read, plain.state, messages), LoadOutcome::Read);
        QCOMPARE(read.intIndexFit, qint16(0));
        // Passes although doc has intIndexFit 1 and read has 0, because labelFields() does not
        // list that field. This is why the line above checks it by itself.
        COMPARE_LABELS(read, doc);
        QVERIFY(messages.shown.isEmpty());
    }

    // What follows the end marker never fails a read that is whole without it.
    void whatFollowsTheEndMarker_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<qint16>("fit");
        QTest::newRow("on") << "\"IndexFit\"\r\n1\r\n" << qint16(1);
        QTest::newRow("on, one line, no line end") << "\"IndexFit\",1" << qint16(1);
        // The value is brought to 1 on reading: -1 in the file counts as on but is not kept as -1.
        QTest::newRow("another on value") << "\"IndexFit\"\r\n-1\r\n" << qint16(1);
        QTest::newRow("off") << "\"IndexFit\"\r\n0\r\n" << qint16(0);
        QTest::newRow("no value") << "\"IndexFit\"\r\n" << qint16(0);
        QTest::newRow("not a number") << "\"IndexFit\"\r\nyes\r\n" << qint16(0);
        // The setting is recognised only directly after the end marker. With another item in
        // between it is not searched for and reads as off.
        QTest::newRow("after something unknown") << "\"Later\"\r\n\"IndexFit\"\r\n1\r\n"
                                                 << qint16(0);
        QTest::newRow("stray text") << "\x1a garbage, \"unterminated" << qint16(0);
    }
    void whatFollowsTheEndMarker()
    {
        QFETCH(QString, tail);
        QFETCH(qint16, fit);
        Place place;
        QVERIFY(writeAll(place.path(), fileOf(fileItems()) + tail.toLatin1()));
        LabelDocument read = untouchedLabel();
        // Starts as on, so the rows that expect 0 show that the read switches it off rather than
        // leaves it alone.
        read.intIndexFit = 1;
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(read, place.state, messages), LoadOutcome::Read);
        COMPARE_LABELS(read, fileLabel());
        QCOMPARE(read.intIndexFit, fit);
    }

    void versions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("missing"); // fields the version does not carry
        const QStringList none17;
        // The list grows from the newest version back to the oldest, and each const copy is a
        // snapshot that later additions do not change. Version 1.6 lacks one field, 1.5 lacks
        // four, 1.4 six, and 1.0 in the end fourteen.
        QStringList missing = {"lngTitleBackColor"};
        const QStringList missing16 = missing;
        missing << "lngStdColor"
                << "lngTitleColor"
                << "lngIndexColor";
        const QStringList missing15 = missing;
        missing << "sngTitlePos"
                << "intLayout";
        const QStringList missing14 = missing;
        missing << "intSealCount";
        const QStringList missing13 = missing;
        missing << "intBorderStyle";
        const QStringList missing12 = missing;
        missing << "intStdBold"
                << "intStdItalic"
                << "intIndexBold"
                << "intIndexItalic";
        const QStringList missing11 = missing;
        missing << "strStdFont"
                << "intStdSize";
        const QStringList missing10 = missing;
        QTest::newRow("1.0") << "v1.0.cdb" << missing10;
        QTest::newRow("1.1") << "v1.1.cdb" << missing11;
        QTest::newRow("1.2") << "v1.2.cdb" << missing12;
        QTest::newRow("1.3") << "v1.3.cdb" << missing13;
        QTest::newRow("1.4") << "v1.4.cdb" << missing14;
        QTest::newRow("1.5") << "v1.5.cdb" << missing15;
        QTest::newRow("1.6") << "v1.6.cdb" << missing16;
        QTest::newRow("1.7") << "v1.7.cdb" << none17;
        QTest::newRow("2.0") << "v2.0.cdb" << none17;
        QTest::newRow("2.1") << "v2.1.cdb" << none17;
    }
    void versions()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, missing);
        // Starts as the full label; each field the version lacks is then given its preset value,
        // which is what the load has to leave there.
        LabelDocument expected = fileLabel();
        LabelDocument preRead = untouchedLabel();
        setPreRead(preRead);
        for (const QString& name : missing)
            copyField(expected, preRead, field(name));

        RunState state;
        state.strPath = fixture(QStringLiteral("labelfile/"));
        state.strFileName = file;
        // The side and the file mode are not part of the file. They get values of their own here
        // to show that a load leaves them as they were.
        state.strSide = QStringLiteral("B");
        state.strFileMode = QStringLiteral("読込");
        const RunState before = state;
        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(doc, state, messages), LoadOutcome::Read);
        COMPARE_LABELS(doc, expected);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(state.strSide, before.strSide);
        QCOMPARE(state.strFileMode, before.strFileMode);
    }

    void severalItemsPerLine()
    {
        // Commas between items, blanks before them, unquoted texts, lone LF, ".5",
        // 9.5 into an int16 and no line end after the last item.
        RunState state;
        state.strPath = fixture(QStringLiteral("labelfile/"));
        state.strFileName = QStringLiteral("several-per-line.cdb");
        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(doc, state, messages), LoadOutcome::Read);
        LabelDocument expected = fileLabel();
        // The one field whose value in this fixture differs from fileLabel(), because it is there
        // for the form ".5".
        expected.sngTitlePos = 0.5f;
        COMPARE_LABELS(doc, expected);
    }

    void numberForms_data()
    {
        QTest::addColumn<int>("item"); // 0-based in fileItems()
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<double>("value");
        QTest::newRow("leading point") << 21 << ".5"
                                       << "sngTitlePos" << 0.5;
        QTest::newRow("zero point") << 21 << "0.5"
                                    << "sngTitlePos" << 0.5;
        // The expected value goes through float as well: double(0.1f) is not the same number as
        // 0.1.
        QTest::newRow("a tenth") << 21 << "0.1"
                                 << "sngTitlePos" << double(0.1f);
        QTest::newRow("whole float") << 21 << "15"
                                     << "sngTitlePos" << 15.0;
        // A half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14; rounding halves
        // up would give 13 for the first.
        QTest::newRow("half to even, down") << 3 << "12.5"
                                            << "intTitleSize" << 12.0;
        QTest::newRow("half to even, up") << 3 << "13.5"
                                          << "intTitleSize" << 14.0;
        // -0.5 lies between -1 and 0 and goes to the even one, 0.
        QTest::newRow("negative half") << 4 << "-0.5"
                                       << "intTitleBold" << 0.0;
        QTest::newRow("just below a half") << 3 << "12.49"
                                           << "intTitleSize" << 12.0;
        QTest::newRow("int16 smallest") << 3 << "-32768"
                                        << "intTitleSize" << -32768.0;
        QTest::newRow("colour smallest") << 23 << "-2147483648"
                                         << "lngStdColor" << -2147483648.0;
        // Colours round like the int16 fields: 254.5 gives 254.
        QTest::newRow("colour rounds") << 23 << "254.5"
                                       << "lngStdColor" << 254.0;
        QTest::newRow("blanks around") << 20 << "  2  "
                                       << "intSealCount" << 2.0;
    }
    void numberForms()
    {
        QFETCH(int, item);
        QFETCH(QString, text);
        QFETCH(QString, fieldName);
        QFETCH(double, value);
        QStringList items = fileItems();
        // Replaces a single item, so the rest of the file stays valid and the read has to succeed
        // as a whole.
        items[item] = text;
        Place place;
        QVERIFY(writeAll(place.path(), fileOf(items)));
        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(doc, place.state, messages), LoadOutcome::Read);
        const LabelField& f = field(fieldName);
        switch (f.kind) {
        case FieldKind::Int16:
            // A double holds every int16 and int32 value exactly, so one column can serve for all
            // number fields.
            QCOMPARE(double(doc.*f.int16), value);
            break;
        case FieldKind::Int32:
            QCOMPARE(double(doc.*f.int32), value);
            break;
        case FieldKind::Float32:
            QCOMPARE(doc.*f.float32, float(value));
            break;
        case FieldKind::Text:
            QFAIL("not a number field");
        }
    }

    void floatForms_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QByteArray>("line");
        // The expected text is the short decimal form. 7.3f is really about 7.3000002, and the
        // file still has to say 7.3.
        QTest::newRow("0") << 0.0f << QByteArray("0");
        QTest::newRow("15") << 15.0f << QByteArray("15");
        QTest::newRow("2.5") << 2.5f << QByteArray("2.5");
        QTest::newRow("0.1") << 0.1f << QByteArray("0.1");
        QTest::newRow("7.3") << 7.3f << QByteArray("7.3");
    }
    void floatForms()
    {
        QFETCH(float, value);
        QFETCH(QByteArray, line);
        LabelDocument doc = fileLabel();
        doc.strTitle.clear(); // keep one item per line
        doc.strIndex.clear();
        doc.sngTitlePos = value;
        Place place;
        SaveLabelFile(doc, place.state);
        QCOMPARE(readAll(place.path()).split('\n').value(21), line + '\r');
        LabelDocument read = untouchedLabel();
        ScriptedMessageBoxes messages;
        LoadLabelFile(read, place.state, messages);
        QCOMPARE(read.sngTitlePos, value);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("unknownVersion");
        QTest::addColumn<int>("fieldsRead");     // leading fields that took the file's values
        QTest::addColumn<QStringList>("saying"); // what the message names
        // True in the rows where no known version line was read. Once that line is accepted the
        // preset values are in the label, and a later failure does not take them back.
        QTest::addColumn<bool>("labelKept");     // the read changed nothing

        auto with = [](int item, const QString& text) {
            QStringList items = fileItems();
            items[item] = text;
            return fileOf(items);
        };
        // Keeps the items before the given position. cutAt(4) leaves the version line, title, font
        // and size: three fields are read and the fifth item is the one reported as missing.
        auto cutAt = [](int item) { return fileOf(fileItems().mid(0, item)); };

        QTest::newRow("version line in other letter case")
            << with(0, "\"tavo_v2.1_data\"") << true << 0 << QStringList{} << true;
        QTest::newRow("version line of no version")
            << with(0, "\"Tavo_v1.8_Data\"") << true << 0 << QStringList{} << true;
        QTest::newRow("other text first")
            << with(0, "\"Hello\"") << true << 0 << QStringList{} << true;
        QTest::newRow("version line with a blank after it")
            << with(0, "\"Tavo_v2.1_Data \"") << true << 0 << QStringList{} << true;
        QTest::newRow("empty file")
            << QByteArray() << false << 0 << QStringList{"項目1", "バージョン行"} << true;
        QTest::newRow("nothing after the version line")
            << cutAt(1) << false << 0 << QStringList{"項目2", "タイトル"} << false;
        // All 26 fields have been read at this point, and the load still fails because the end
        // marker is missing.
        QTest::newRow("end item missing")
            << cutAt(27) << false << 26 << QStringList{"項目28", "終わりの印"} << false;
        QTest::newRow("cut after the title size")
            << cutAt(4) << false << 3 << QStringList{"項目5", "タイトルの太字"} << false;
        QTest::newRow("size beyond int16")
            << with(3, "40000") << false << 2
            << QStringList{"項目4", "タイトルのサイズ", "5行目", "40000 は -32768 から 32767"}
            << false;
        // The range is checked after rounding: 32767.5 goes to the even neighbour 32768, which is
        // one too many for an int16.
        QTest::newRow("size rounding beyond int16")
            << with(10, "32767.5") << false << 9 << QStringList{"項目11", "インデックスのサイズ"}
            << false;
        QTest::newRow("below int16")
            << with(19, "-32769") << false << 18 << QStringList{"項目20", "枠線"} << false;
        QTest::newRow("not a number")
            << with(22, "abc") << false << 21
            << QStringList{"項目23", "レイアウト", "「abc」は数値ではありません"} << false;
        QTest::newRow("empty number")
            << with(14, "") << false << 13 << QStringList{"項目15", "標準文字のサイズ"} << false;
        QTest::newRow("quoted text for a number")
            << with(15, "\"x\"") << false << 14 << QStringList{"項目16", "標準文字の太字"} << false;
        // One more than the largest int32, 2147483647.
        QTest::newRow("colour beyond int32") << with(23, "2147483648") << false << 22
                                             << QStringList{"項目24", "標準文字の色"} << false;
        // The largest float32 is about 3.4e38, so this is a valid number that does not fit the
        // field.
        QTest::newRow("offset beyond float32")
            << with(21, "1e39") << false << 20 << QStringList{"項目22", "タイトルの文字位置調整"}
            << false;
        // An item without its closing quote would take in every item after it.
        QTest::newRow("file cut inside the title")
            << fileOf(fileItems().mid(0, 1)) + "\"Tit" << false << 0
            << QStringList{"項目2", "タイトル", "2行目", "引用符が閉じていない"} << false;
        QTest::newRow("end item without its closing quote")
            << with(27, "\"End_of_Data") << false << 26
            << QStringList{"項目28", "終わりの印", "引用符が閉じていない"} << false;
    }
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, unknownVersion);
        QFETCH(int, fieldsRead);
        QFETCH(QStringList, saying);
        QFETCH(bool, labelKept);

        Place place;
        QVERIFY(writeAll(place.path(), bytes));
        LabelDocument expected = untouchedLabel();
        // Order matters: the presets come first and the fields the file did deliver go on top of
        // them.
        if (!labelKept)
            setPreRead(expected);
        for (int i = 0; i < fieldsRead; ++i)
            copyField(expected, fileLabel(), labelFields()[size_t(i)]);

        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        // There are two ways to fail. An unknown version shows one message box and returns an
        // outcome; the other failures throw LabelFileError with the details and show no box.
        if (unknownVersion) {
            QCOMPARE(LoadLabelFile(doc, place.state, messages), LoadOutcome::UnknownVersion);
            QCOMPARE(messages.shown.size(), 1);
            const Message& m = messages.shown.first();
            QCOMPARE(m.text, QStringLiteral("Data File Error."));
            QCOMPARE(m.title, QStringLiteral("Error"));
            QCOMPARE(m.icon, MsgIcon::Exclamation);
            QCOMPARE(m.buttons, MsgButtons::Ok);
        } else {
            try {
                LoadLabelFile(doc, place.state, messages);
                QFAIL("the read did not fail");
            } catch (const LabelFileError& e) {
                // The message has to name the file, and below it the item and the reason the row
                // asks for.
                QVERIFY2(e.message().contains(place.path()), qPrintable(e.message()));
                for (const QString& s : saying)
                    QVERIFY2(e.message().contains(s), qPrintable(e.message()));
            }
            QVERIFY(messages.shown.isEmpty());
        }
        COMPARE_LABELS(doc, expected);
    }

    void unreadablePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such file") << "absent.cdb";
        // An empty name makes the path end in the slash, so the load is pointed at the directory
        // itself.
        QTest::newRow("a directory") << "";
        QTest::newRow("a pipe nobody writes to") << "pipe.cdb"; // read as empty, no wait
    }
    void unreadablePaths()
    {
        QFETCH(QString, name);
        Place place(name);
        // An ordinary open of a pipe for reading waits until somebody opens it for writing. Nobody
        // does here, so a load that waited would hang the test.
        if (name == QLatin1String("pipe.cdb"))
            QCOMPARE(::mkfifo(QFile::encodeName(place.path()).constData(), 0600), 0);
        LabelDocument doc = untouchedLabel();
        const LabelDocument expected = doc; // a file that does not open changes nothing
        ScriptedMessageBoxes messages;
        QVERIFY_THROWS_EXCEPTION(LabelFileError, LoadLabelFile(doc, place.state, messages));
        COMPARE_LABELS(doc, expected);
        QVERIFY(messages.shown.isEmpty());
    }

    void codePage932()
    {
        // 0x8160 ～, 0x815F ＼, 0x8161 ∥, 0x817C －, 0x8191 ￠, 0x8192 ￡, 0x81CA ￢ as
        // Windows maps them; ソ and 表 end in the byte 0x5C.
        RunState state;
        state.strPath = fixture(QStringLiteral("labelfile/"));
        state.strFileName = QStringLiteral("codepage.cdb");
        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(doc, state, messages), LoadOutcome::Read);
        // These characters differ between the Windows mapping and the JIS one, so decoding with
        // the wrong table shows up here.
        QCOMPARE(doc.strTitle, QStringLiteral("～＼∥－￠￡￢"));
        QCOMPARE(doc.strTitleFont, QStringLiteral("ソ表\\~"));

        // Written back, the bytes are the same.
        Place place;
        SaveLabelFile(doc, place.state);
        QCOMPARE(readAll(place.path()), readAll(fixture("labelfile/codepage.cdb")));

        // Text that came through a JIS mapping gets the same bytes.
        doc.strTitle = QStringLiteral("〜＼‖−¢£¬");
        // The title now holds the other Unicode forms, such as U+301C where U+FF5E stood before.
        // Both have to become the bytes 0x8160, so the file must come out the same as the fixture.
        SaveLabelFile(doc, place.state);
        QCOMPARE(readAll(place.path()), readAll(fixture("labelfile/codepage.cdb")));
    }

    void unencodableCharacterFailsTheSave_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("caption");
        // The emoji is a surrogate pair in a QString. The message has to name it as the one
        // character U+1F600 and not as two halves.
        QTest::newRow("emoji in the index") << "strIndex" << QStringLiteral("1. ok\r\n2. 😀")
                                            << QStringLiteral("U+1F600") << "インデックスに";
        QTest::newRow("hangul in the title") << "strTitle" << QStringLiteral("한") << "U+D55C"
                                             << "タイトルに";
        QTest::newRow("last text field") << "strStdFont" << QStringLiteral("é") << "U+00E9"
                                         << "標準文字のフォントに";
        // U+FFFD is what a load puts in place of bytes it can't decode. It has no bytes in the
        // code page, so saving such a label fails and the earlier file is not overwritten with a
        // changed text.
        QTest::newRow("undecodable byte read earlier")
            << "strRear" << QStringLiteral("a\uFFFD") << "U+FFFD"
            << "背表紙に";
    }
    void unencodableCharacterFailsTheSave()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, text);
        QFETCH(QString, named);
        QFETCH(QString, caption);
        Place place;
        // A good file is already in place, so the test can show that a failed save leaves its
        // bytes alone.
        const QByteArray earlier = readAll(fixture("labelfile/v2.1.cdb"));
        QVERIFY(writeAll(place.path(), earlier));
        LabelDocument doc = fileLabel();
        doc.*field(fieldName).text = text;
        try {
            SaveLabelFile(doc, place.state);
            QFAIL("the save did not fail");
        } catch (const LabelFileError& e) {
            QVERIFY2(e.message().contains(caption), qPrintable(e.message()));
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("シフトJIS")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(place.path()), qPrintable(e.message()));
        }
        // The old file is unchanged and has no other file beside it, so the failure came before
        // anything was replaced.
        QCOMPARE(readAll(place.path()), earlier);
        QCOMPARE(place.entries(), QStringList{"label.cdb"});
    }

    void doubleQuoteInsideText()
    {
        LabelDocument doc = fileLabel();
        doc.strTitle = QStringLiteral("He said \"hi\", twice");
        doc.strRear = QStringLiteral("\"");
        Place place;
        SaveLabelFile(doc, place.state);
        const QByteArray bytes = readAll(place.path());
        // A plain quote would end the item early, so it is written as the full-width ”, the bytes
        // 0x8168.
        QVERIFY(bytes.contains("\"He said \x81\x68hi\x81\x68, twice\"\r\n"));
        LabelDocument read = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(read, place.state, messages), LoadOutcome::Read);
        LabelDocument expected = doc;
        // The exchange is not undone on loading: the label that comes back holds the full-width
        // quotes.
        expected.strTitle = QStringLiteral("He said ”hi”, twice");
        expected.strRear = QStringLiteral("”");
        COMPARE_LABELS(read, expected);
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("name");
        // The save does not make the missing directory; it fails and names the path.
        QTest::newRow("directory that does not exist") << "gone/label.cdb";
        QTest::newRow("no file name") << "";
    }
    void saveFailures()
    {
        QFETCH(QString, name);
        Place place(name);
        try {
            SaveLabelFile(fileLabel(), place.state);
            QFAIL("the save did not fail");
        } catch (const LabelFileError& e) {
            QVERIFY2(e.message().contains(place.path()), qPrintable(e.message()));
        }
        QVERIFY(place.entries().isEmpty());
    }

    void bytesThatDoNotDecode_data()
    {
        QTest::addColumn<QByteArray>("title"); // the raw bytes between the quotes
        QTest::addColumn<QString>("read");
        // 0x81 needs a second byte, but a quote can't be one. Only the lead byte is replaced, and
        // the quote still closes the item, so the items after it are read as usual.
        QTest::newRow("lead byte before the closing quote") << QByteArray("\x81") << "\uFFFD";
        // Windows reads these single bytes as characters of their own.
        QTest::newRow("Windows' own single bytes")
            << QByteArray("a\x80\xA0\xFD\xFF") << "a\u0080\uF8F0\uF8F1\uF8F3";
        // Both bytes are in the ranges of a pair, so they are taken together and give one U+FFFD,
        // not two.
        QTest::newRow("pair of no character") << QByteArray("\x85\x40") << "\uFFFD";
        // The comma is not taken as the second byte: it stays in the text after the replaced lead
        // byte.
        QTest::newRow("lead byte before a comma") << QByteArray("\x81,x") << "\uFFFD,x";
        // 0x1A is kept as a character of the text and does not end the file.
        QTest::newRow("control codes") << QByteArray("\x1A\x1C\x7F") << "\x1A\x1C\x7F";
    }
    void bytesThatDoNotDecode()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, read);
        QStringList items = fileItems();
        // The raw bytes could not go through a QString and the encoder unchanged. A placeholder is
        // encoded instead and then exchanged in the finished bytes.
        items[1] = QStringLiteral("\"@\"");
        QByteArray bytes = fileOf(items);
        bytes.replace("\"@\"", '"' + title + '"');
        Place place;
        QVERIFY(writeAll(place.path(), bytes));
        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(doc, place.state, messages), LoadOutcome::Read);
        LabelDocument expected = fileLabel();
        expected.strTitle = read;
        COMPARE_LABELS(doc, expected);
    }

    // A label file that an editor elsewhere saved in UTF-8 reads as the label
    // it holds; a file in the code page is never taken for UTF-8.
    void savedElsewhereInUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        const QByteArray cp932 = readAll(fixture("labelfile/v2.1.cdb"));
        // The fixture decoded and encoded anew, so both files hold the same characters and differ
        // only in their encoding.
        const QByteArray utf8 = AnsiCodec::decode(cp932).toUtf8();
        const QString title = fileLabel().strTitle;
        QTest::newRow("UTF-8") << utf8 << title;
        QTest::newRow("UTF-8 with byte order mark") << "\xEF\xBB\xBF" + utf8 << title;
        QByteArray katakana = cp932;
        // ﾃｩ in the code page is also é in UTF-8.
        katakana.replace("\"Title\r\n", "\"\xC3\xA9\r\n");
        QTest::newRow("code page that is also valid UTF-8")
            << katakana << QStringLiteral("ﾃｩ\r\n第二行");
    }
    void savedElsewhereInUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        Place place;
        QVERIFY(writeAll(place.path(), bytes));
        LabelDocument doc = untouchedLabel();
        ScriptedMessageBoxes messages;
        QCOMPARE(LoadLabelFile(doc, place.state, messages), LoadOutcome::Read);
        LabelDocument expected = fileLabel();
        expected.strTitle = title;
        COMPARE_LABELS(doc, expected);
        QVERIFY(messages.shown.isEmpty());
    }

    void damagedFilesNeverCrash()
    {
        // Random damage to a good file: every read ends, read or failed, never worse.
        const QByteArray good = readAll(fixture("labelfile/v2.1.cdb"));
        // The fixed seed gives the same damage on each run, so a failing round can be repeated.
        QRandomGenerator random(20261220);
        Place place;
        int read = 0;
        int failed = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = good;
            // One to six changes per round, each starting from the good file again. Six removals
            // take at most 48 bytes.
            const int damage = 1 + random.bounded(6);
            for (int i = 0; i < damage; ++i) {
                const int at = random.bounded(int(bytes.size()));
                switch (random.bounded(3)) {
                case 0:
                    bytes[at] = char(random.bounded(256));
                    break;
                case 1:
                    bytes.remove(at, 1 + random.bounded(8));
                    break;
                case 2:
                    // Inserts a byte from 0x80 to 0xFF. Many of these are lead bytes, which can
                    // draw the byte after them into a pair, even one that belongs to the next
                    // item.
                    bytes.insert(at, char(0x80 + random.bounded(0x80)));
                    break;
                }
            }
            // Every tenth round also cuts the file, anywhere from empty to its full length.
            if (round % 10 == 0)
                bytes.truncate(random.bounded(int(bytes.size()) + 1));
            QVERIFY(writeAll(place.path(), bytes));
            LabelDocument doc = untouchedLabel();
            ScriptedMessageBoxes messages;
            try {
                // The outcome is not looked at, so an unknown version counts as read. Only
                // LabelFileError is caught below; any other exception fails the test.
                LoadLabelFile(doc, place.state, messages);
                ++read;
            } catch (const LabelFileError&) {
                ++failed;
            }
        }
        // Both counts have to be above zero, or the damage was too weak or too strong to exercise
        // both endings.
        QVERIFY(read > 0);
        QVERIFY(failed > 0);
    }
};

// Runs with a QCoreApplication, so no display is needed; fonts appear in these tests only as
// names.
QTEST_GUILESS_MAIN(tst_LabelFile)
#include "tst_LabelFile.moc"
