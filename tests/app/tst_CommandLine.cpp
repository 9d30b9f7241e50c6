/*
 * Runs the built program as a child process without a display and checks its exit code and what it
 * prints. Each row of the data function gives the arguments, the platform setting, the exit code
 * and a piece of text to find. The test function starts the program once per row, in an
 * environment stripped of display settings.
 */
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QTest>

using namespace tavori::test;

namespace {

// The environment of a machine with no display at all; a platform of "" leaves
// the window system to the program, another names one that cannot be reached.
QProcessEnvironment envWithoutDisplay(const QString& platform)
{
    // The display settings of the machine that runs the tests are taken out, or the program could
    // find a window system there.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

bool hasJapanese(const QString& text)
{
    // One character is enough: hiragana, katakana or a common kanji. Half-width katakana lie
    // outside these ranges and do not count.
    static const QRegularExpression kana(
        QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    return text.contains(kana);
}

} // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT
private slots:
    // Help, version and a wrong command line answer without a display, in
    // Japanese, and never start the window system.
    void withoutDisplay_data()
    {
        // The values streamed into a row below must follow the order and the exact types of these
        // columns.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected"); // on standard output for 0, else on error
        // xcb needs an X server, so a program that started the window system before answering
        // would fail in those rows.
        for (const QString& platform : {QString(), QStringLiteral("xcb")}) {
            const QByteArray p = platform.isEmpty() ? "no platform" : "xcb";
            QTest::newRow(p + " --help")
                << QStringList{"--help"} << platform << 0 << QStringLiteral("--no-picture");
            QTest::newRow(p + " -h")
                << QStringList{"-h"} << platform << 0 << QStringLiteral("--pdf <OUT.pdf>");
            // The line end belongs to the expected text, so nothing may follow the version number
            // on its line.
            QTest::newRow(p + " --version") << QStringList{"--version"} << platform << 0
                                            << QStringLiteral("TAVORI " TAVORI_VERSION "\n");
        }
        // Qt's command line parser can bring this option along with --help; here it must be
        // refused like an unknown one, with exit code 2.
        QTest::newRow("--help-all is not offered")
            << QStringList{"--help-all"} << QString() << 2 << QStringLiteral("help-all");
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << QString() << 2 << QStringLiteral("bogus");
        // A correct command line that needs the window gives 1, not 2, and the message must
        // mention --pdf.
        QTest::newRow("the window") << QStringList{} << QString() << 1 << QStringLiteral("--pdf");
        QTest::newRow("two modes") << QStringList{"--dump", "--pdf", "x.pdf", "a.cdb"} << QString()
                                   << 2 << QStringLiteral("--dump");
        QTest::newRow("side of the window")
            << QStringList{"--side", "B", "a.cdb"} << QString() << 2 << QStringLiteral("--side");
        QTest::newRow("side C") << QStringList{"--png", "x.png", "--side", "C", "a.cdb"}
                                << QString() << 2 << QStringLiteral("A");
        QTest::newRow("no file") << QStringList{"--pdf", "x.pdf"} << QString() << 2
                                 << QStringLiteral("--pdf");
    }
    void withoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        const ProcessResult r =
            runProgram(QStringLiteral(TAVORI_BINARY), arguments, envWithoutDisplay(platform));
        QCOMPARE(r.exitCode, exitCode);
        // Answers are looked for on standard output and complaints on standard error, so text on
        // the wrong stream fails the row.
        const QString shown = QString::fromUtf8(exitCode == 0 ? r.out : r.err);
        QVERIFY2(shown.contains(expected), qPrintable(shown));
        // The version line is only a name and a number, so no Japanese is asked of it.
        if (!arguments.contains(QStringLiteral("--version")))
            QVERIFY2(hasJapanese(shown), qPrintable(shown));
        if (exitCode == 0) {
            QVERIFY2(!shown.contains(QStringLiteral("help-all")), qPrintable(shown));
            // Qt begins its messages about platform plugins with qt.qpa; one of them would show
            // that the window system had been tried.
            QVERIFY2(!r.err.contains("qt.qpa"), r.err.constData());
        }
    }
};

// The test itself runs without a GUI application, so it needs no display either.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
