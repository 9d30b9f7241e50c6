/*
 * Turns argument lists into BatchRequest values with readCommandLine and checks the kind, the mode
 * row, the message text and the options that come back. A data table covers accepted, refused,
 * help and version lines, while separate tests follow option values, repeated music sources and
 * the help text. Another test walks the option table and the conflict table, so that a name one
 * row refers to is really defined by another. commandLineNeeds is tested on raw argc and argv, the
 * form main has before an application object exists. The labels and output files named here are
 * plain strings; the test creates none of them.
 */
#include "shell/BatchCommandLine.h"

#include <QTest>
#include <cstring>

using namespace tavori;

// Lets the enum travel in a QVariant, which addColumn and QFETCH need for the kind column. The
// macro specializes a Qt template, so it has to stay at global scope, outside any namespace, and
// ahead of its first use.
Q_DECLARE_METATYPE(BatchRequest::Kind)

class tst_BatchCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // What each command line asks for, and the fault of each refused one.
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<BatchRequest::Kind>("kind");
        // Compared only when the kind is not Wrong. Window, Help and Version rows leave it empty
        // because read() turns a null mode into an empty string.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("said"); // the message, for a wrong one
        using K = BatchRequest::Kind;
        QTest::newRow("window") << QStringList{} << K::Window << ""
                                << "";
        QTest::newRow("window with a file") << QStringList{"a b.cdb"} << K::Window << ""
                                            << "";
        QTest::newRow("dump") << QStringList{"--dump", "a.cdb"} << K::Mode << "dump"
                              << "";
        QTest::newRow("png side B")
            << QStringList{"--png", "o.png", "--side", "B", "a.cdb"} << K::Mode << "png"
            << "";
        QTest::newRow("pdf sheet no picture")
            << QStringList{"--pdf", "o.pdf", "--sheet", "--no-picture", "a.cdb"} << K::Mode << "pdf"
            << "";
        QTest::newRow("two modes")
            << QStringList{"--png", "o.png", "--pdf", "o.pdf", "a.cdb"} << K::Wrong << ""
            << "--dump、--png、--pdf、--save、--templates のうち一つだけ";
        QTest::newRow("music for a new label")
            << QStringList{"--music", "d", "--png", "o.png"} << K::Mode << "png"
            << "";
        // The label may come before the options, and --music may be given more than once; the mode
        // is save although --save comes last.
        QTest::newRow("music into a label, saved")
            << QStringList{"a.cdb", "--music", "d", "--music", "e.cue", "--save", "o.cdb"}
            << K::Mode << "save"
            << "";
        QTest::newRow("music without a mode")
            << QStringList{"--music", "d"} << K::Wrong << ""
            << "--music は --dump、--png、--pdf か --save と共に指定します。";
        QTest::newRow("side without a mode")
            << QStringList{"--side", "B", "a.cdb"} << K::Wrong << ""
            << "--side は --png か --pdf と共に指定します。";
        // The expected text is only the start of the sentence, which is enough because read()
        // looks for it with contains().
        QTest::newRow("side with dump")
            << QStringList{"--dump", "--side", "B", "a.cdb"} << K::Wrong << ""
            << "--side は --png か --pdf と共に";
        QTest::newRow("no picture with png")
            << QStringList{"--png", "o.png", "--no-picture", "a.cdb"} << K::Wrong << ""
            << "--no-picture は --pdf と共に指定します。";
        QTest::newRow("sheet alone") << QStringList{"--sheet", "a.cdb"} << K::Wrong << ""
                                     << "--sheet は --pdf と共に指定します。";
        QTest::newRow("sheet with a side")
            << QStringList{"--pdf", "o.pdf", "--sheet", "--side", "A", "a.cdb"} << K::Wrong << ""
            << "--sheet は両面を印刷するので、--side は指定できません。";
        QTest::newRow("side C") << QStringList{"--pdf", "o.pdf", "--side", "C", "a.cdb"} << K::Wrong
                                << ""
                                << "--side には A か B を指定してください。";
        QTest::newRow("no file") << QStringList{"--pdf", "o.pdf"} << K::Wrong << ""
                                 << "--pdf にはラベルファイルを指定してください。";
        QTest::newRow("pdf fit") << QStringList{"--pdf", "o.pdf", "--fit", "a.cdb"} << K::Mode
                                 << "pdf"
                                 << "";
        QTest::newRow("fit with dump") << QStringList{"--dump", "--fit", "a.cdb"} << K::Wrong << ""
                                       << "--fit は --png か --pdf と共に指定します。";
        // The position is a full-width digit. The row shows that the line is accepted as a pdf
        // request; it does not check which position the digit selects.
        QTest::newRow("pdf of a disc on a sheet")
            << QStringList{"--pdf",       "o.pdf",       "--card", "disc", "--template",
                           "Avery L6043", "--positions", "２",     "a.cdb"}
            << K::Mode << "pdf"
            << "";
        // This mode needs no label, unlike --pdf in the "no file" row, which is refused without
        // one.
        QTest::newRow("templates without a file")
            << QStringList{"--templates"} << K::Mode << "templates"
            << "";
        QTest::newRow("card with dump")
            << QStringList{"--dump", "--card", "dvd", "a.cdb"} << K::Wrong << ""
            << "--card は --pdf か --png と共に指定します。";
        QTest::newRow("card and sheet")
            << QStringList{"--pdf", "o.pdf", "--card", "dvd", "--sheet", "a.cdb"} << K::Wrong << ""
            << "--card とは共に指定できません。";
        // The name is a single space, so a value that is present but blank counts as missing.
        QTest::newRow("empty template")
            << QStringList{"--pdf", "o.pdf", "--card", "disc", "--template", " ", "a.cdb"}
            << K::Wrong << ""
            << "--template には用紙の名前を指定してください。";
        QTest::newRow("unknown") << QStringList{"--bogus"} << K::Wrong << ""
                                 << "bogus";
        // Without -h the same line is refused, as the "no file" row shows, so the request for help
        // has to win over the missing label.
        QTest::newRow("help") << QStringList{"--pdf", "o.pdf", "-h"} << K::Help << ""
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << K::Version << ""
                                 << "";
    }
    void musicSourcesInTheirOrder()
    {
        // The sources are split around --dump to show that their order is kept across another
        // option: b, a dir, c.cue. Each source is the value of its own --music, so none of them
        // may end up in the label argument, which stays empty.
        const BatchRequest r = readCommandLine(
            {"tavori", "--music", "b", "--dump", "--music", "a dir", "--music", "c.cue"});
        QCOMPARE(r.kind, BatchRequest::Mode);
        QCOMPARE(r.options.music, QStringList({"b", "a dir", "c.cue"}));
        QVERIFY(r.options.argument.isEmpty());
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(BatchRequest::Kind, kind);
        QFETCH(QString, mode);
        QFETCH(QString, said);
        // The program name goes in front because the reader expects a full argument list, as
        // QCoreApplication::arguments() gives it.
        const BatchRequest r = readCommandLine(QStringList{"tavori"} + arguments);
        QCOMPARE(r.kind, kind);
        // The message is searched for a fragment, so the wording around it may change freely. In
        // the other branch the mode pointer may be null, as for Window, and has to be tested
        // before its name is read.
        if (kind == BatchRequest::Wrong)
            QVERIFY2(r.text.contains(said), qPrintable(r.text));
        else
            QCOMPARE(r.mode ? QString::fromUtf8(r.mode->name) : QString(), mode);
    }

    // The values reach the options the modes run with.
    void values()
    {
        // The label name arrives as two arguments, as a shell passes an unquoted name with a
        // space. They are joined by one space, so "my" and "label.cdb" become "my label.cdb"
        // below.
        const BatchRequest r = readCommandLine(
            {"tavori", "--pdf", "out.pdf", "--side", "B", "--no-picture", "my", "label.cdb"});
        QCOMPARE(r.kind, BatchRequest::Mode);
        QCOMPARE(r.options.output, QString("out.pdf"));
        QCOMPARE(r.options.side, QString("B"));
        QVERIFY(r.options.noPicture);
        QVERIFY(!r.options.sheet);
        QVERIFY(!r.options.fit);
        QVERIFY(readCommandLine({"tavori", "--png", "o.png", "--fit", "a.cdb"}).options.fit);
        QCOMPARE(r.options.argument, QString("my label.cdb"));
        const BatchRequest png = readCommandLine({"tavori", "--png", "o.png", "a.cdb"});
        // With no --side the front, A, is filled in, so the modes always find a side here.
        QCOMPARE(png.options.side, QString("A"));
        // The help lists every option of the table.
        const QString help = readCommandLine({"tavori", "--help"}).text;
        for (const BatchOptionRow& row : batchOptionTable())
            QVERIFY2(help.contains(QStringLiteral("--") + QString::fromUtf8(row.name)), row.name);
    }

    // Every name the table refers to is an option of it, and every option
    // that is not a mode has somewhere to put its value.
    void tableIsWhole()
    {
        // Finds a table row by its exact name, or gives null. The tables hold names as C strings,
        // so they are compared by content with strcmp and not by pointer.
        const auto known = [](const char* name) {
            for (const BatchOptionRow& row : batchOptionTable()) {
                if (std::strcmp(row.name, name) == 0)
                    return &row;
            }
            // The cast gives both return statements the same type; with a bare nullptr the
            // lambda's return type could not be deduced.
            return static_cast<const BatchOptionRow*>(nullptr);
        };
        for (const BatchOptionRow& row : batchOptionTable()) {
            // The names in with must belong to modes, that is, to rows that have a run function.
            // The null test comes first, so an unknown name fails the check and does not crash it.
            for (const char* mode : row.with) {
                QVERIFY2(known(mode) && known(mode)->run, mode);
            }
            // A row with neither run nor store would be an option that is accepted and then has no
            // effect.
            QVERIFY2(row.run || row.store, row.name);
            // A row that names a value must also have a store, or the value typed by the user
            // would be lost. This holds for modes too, such as --png with its output file.
            QVERIFY2(!row.valueName || row.store, row.name);
        }
        // Both sides of a conflict must exist in the option table; a misspelt name would give a
        // rule that can never apply.
        for (const BatchConflict& c : batchConflictTable()) {
            QVERIFY2(known(c.option), c.option);
            QVERIFY2(known(c.other), c.other);
        }
    }

    // Before the application exists: the dump needs the core alone, the
    // window its widgets.
    void needs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("needs");
        QTest::newRow("window") << QStringList{"a.cdb"} << int(Needs::Widgets);
        QTest::newRow("dump") << QStringList{"--dump", "a.cdb"} << int(Needs::Core);
        QTest::newRow("templates") << QStringList{"--templates"} << int(Needs::Core);
        QTest::newRow("help") << QStringList{"--help"} << int(Needs::Core);
    }
    void needs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, needs);
        // Owns the characters that argv points into, so it must outlive the call below. The list
        // is filled completely before any pointer is taken, and data() gives the writable char*
        // that main's signature has.
        QList<QByteArray> bytes{"tavori"};
        for (const QString& a : arguments)
            bytes.append(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // Both sides are compared as int, which lets the data column stay a plain int with no
        // metatype for Needs.
        QCOMPARE(int(commandLineNeeds(int(argv.size()), argv.data())), needs);
    }
};

// Runs on a QCoreApplication alone, so the test needs no display.
QTEST_GUILESS_MAIN(tst_BatchCommandLine)
#include "tst_BatchCommandLine.moc"
