/*
 * Runs the main window's CSV export and import commands with scripted file dialogs and recorded
 * messages. A test fills the fixture's document, queues the dialog's answer, calls the command
 * with the window's session, and then looks at the document, the files on disk, the messages or
 * the window title. An answer must be queued before the command runs, since an empty queue counts
 * as a cancelled dialog. File names are relative, so the tests rely on the temporary current
 * directory set up around each of them.
 */
#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>
#include <optional>

using namespace tavori;

namespace {
using Choosers = ScriptedCommonDialogBackend;
// Marker caption: a title that still reads this after a command means the window was not redrawn.
const char* const kUntouched = "not redrawn";

struct Fixture : test::TestWindow
{
    Fixture() : test::TestWindow(test::Start::Up)
    {
        // Set after the base class has started the window up, so a title written during start-up
        // cannot pass for a redraw.
        window.setWindowTitle(QLatin1String(kUntouched));
    }
    bool redrawn() const { return window.windowTitle() != QLatin1String(kUntouched); }
};
} // namespace

class tst_CsvCommands : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    // Runs before each data row too, so a file left by one row is not found by the next.
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void cleanup() { m_dir.reset(); }

    void dialogSettings_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("title");
        QTest::newRow("export") << true << int(CommonDialog::SaveFile) << "CSVﾌｧｲﾙの保存";
        QTest::newRow("import") << false << int(CommonDialog::OpenFile) << "CSVﾌｧｲﾙの読込";
    }
    // A cancelled dialog ends the command: nothing written, read, said or redrawn.
    void dialogSettings()
    {
        QFETCH(bool, save);
        QFETCH(int, action);
        QFETCH(QString, title);
        Fixture f;
        f.state.strFileName = QStringLiteral("disc.cdb");
        f.doc.strTitle = QStringLiteral("T");
        f.choosers.responses.enqueue(Choosers::cancel());
        save ? cmdSaveCSV(f.window.session()) : cmdLoadCSV(f.window.session());
        QCOMPARE(f.choosers.calls.size(), 1);
        const Choosers::Call& c = f.choosers.calls.first();
        QCOMPARE(c.action, action);
        QCOMPARE(c.DialogTitle, title);
        QCOMPARE(c.Filter, QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV"));
        QCOMPARE(c.DefaultExt, QStringLiteral("CSV"));
        QVERIFY(c.CancelError);
        // The name offered is the document's file name with its extension replaced: disc.cdb
        // becomes disc.csv.
        QCOMPARE(c.FileName, QStringLiteral("disc.csv"));
        QCOMPARE(f.doc.strTitle, QStringLiteral("T"));
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(!f.redrawn());
        // The directory began empty, so any entry here would have been written by the command.
        QVERIFY(QDir().entryList(QDir::Files).isEmpty());
        // The shared object keeps its settings for the next user.
        QCOMPARE(f.window.CMDialog1().DialogTitle, title);
        QVERIFY(f.window.CMDialog1().CancelError);
    }

    void exportThenImport()
    {
        Fixture f;
        f.doc.strTitle = QStringLiteral("A\r\nB");
        f.doc.strIndex = QStringLiteral("1\r\n2");
        f.choosers.responses.enqueue(Choosers::chooseFile(QStringLiteral("x.CSV")));
        cmdSaveCSV(f.window.session());
        // Each line of a text becomes one quoted value and "---" closes the record, so A and B
        // give "A","B","---". The title's record comes first, the index's second.
        QCOMPARE(test::readAll(QStringLiteral("x.CSV")),
                 QByteArray("\"A\",\"B\",\"---\"\r\n\"1\",\"2\",\"---\"\r\n"));
        QVERIFY(f.redrawn());
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.window.CMDialog1().FileName, QStringLiteral("x.CSV"));

        // A second window with its own document, so matching texts can only have come through the
        // file.
        Fixture g;
        // The spine text is not part of the CSV file, so the import has to leave it as it was.
        g.doc.strRear = QStringLiteral("spine");
        g.choosers.responses.enqueue(Choosers::chooseFile(QStringLiteral("x.CSV")));
        cmdLoadCSV(g.window.session());
        QCOMPARE(g.doc.strTitle, f.doc.strTitle);
        QCOMPARE(g.doc.strIndex, f.doc.strIndex);
        QCOMPARE(g.doc.strRear, QStringLiteral("spine"));
        QCOMPARE(g.messages.shown.size(), 1);
        QCOMPARE(g.messages.shown[0].text, QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
        QCOMPARE(g.messages.shown[0].title, QString());
        QVERIFY(g.messages.shown[0].buttons == MsgButtons::Ok);
        QVERIFY(g.redrawn());
    }

    // An export that writes nothing says why, so that an older file of that
    // name is not later imported as if it were current.
    void failedExportSaysWhy_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("saying");
        QStringList lines;
        // 66 lines is one more than the 65 that the message has to name.
        for (int i = 0; i < 66; ++i)
            lines << QStringLiteral("line");
        QTest::newRow("66 title lines") << lines.join(QStringLiteral("\r\n")) << QString()
                                        << "long.csv" << QStringList{"タイトル", "65行"};
        QTest::newRow("a character code page 932 cannot hold")
            << QString() << QStringLiteral("1. ok\r\n2. 🚗") << "car.csv"
            << QStringList{"インデックス", "U+1F697"};
        QTest::newRow("a track list with a --- separator")
            << QString() << QStringLiteral("1. A\r\n---\r\n2. B") << "sep.csv"
            << QStringList{"インデックス", "2行目", "---"};
        QTest::newRow("a folder that is not there")
            << QStringLiteral("T") << QString() << "gone/x.csv" << QStringList{"gone/x.csv"};
    }
    void failedExportSaysWhy()
    {
        QFETCH(QString, title);
        QFETCH(QString, index);
        QFETCH(QString, file);
        QFETCH(QStringList, saying);
        Fixture f;
        f.doc.strTitle = title;
        f.doc.strIndex = index;
        // A well-formed older export; it has to survive the failed one byte for byte.
        const QByteArray earlier("\"old\",\"---\"\r\n\"---\"\r\n");
        // The row with a slash points into a missing folder, so no earlier file can be placed
        // there and the read at the end is expected to give empty bytes.
        const bool folderThere = !file.contains(QLatin1Char('/'));
        if (folderThere)
            QVERIFY(test::writeAll(file, earlier));
        f.choosers.responses.enqueue(Choosers::chooseFile(file));
        cmdSaveCSV(f.window.session());
        QCOMPARE(f.choosers.calls.size(), 1);
        QCOMPARE(f.messages.shown.size(), 1);
        const Message& m = f.messages.shown.first();
        QVERIFY2(m.text.startsWith(QStringLiteral("CSVﾌｧｲﾙを保存できませんでした。")),
                 qPrintable(m.text));
        for (const QString& s : saying)
            QVERIFY2(m.text.contains(s), qPrintable(m.text));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(test::readAll(file), folderThere ? earlier : QByteArray());
        QVERIFY(!f.redrawn());
    }

    // A file that is no CSV file of this program (a label file or a picture
    // chosen by mistake, an empty file) changes nothing, and the user is told.
    void failedImportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The title's record is closed, but no index record follows.
        QTest::newRow("nothing after the title's marker") << QByteArray("\"A\",\"---\"\r\n");
        QTest::newRow("no marker at all") << QByteArray("\"A\",\"B\"\r\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("a label file") << test::readAll(test::fixture("labelfile/v2.1.cdb"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer bmp;
        bmp.open(QIODevice::WriteOnly);
        picture.save(&bmp, "BMP");
        QTest::newRow("a picture") << bmp.data();
    }
    void failedImportChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.doc.strTitle = QStringLiteral("old title");
        f.doc.strIndex = QStringLiteral("old\r\nindex");
        // Copied before the import runs, to compare the document as a whole and not just the two
        // texts set above.
        const LabelDocument before = f.doc;
        QVERIFY(test::writeAll(QStringLiteral("in.csv"), bytes));
        f.choosers.responses.enqueue(Choosers::chooseFile(QStringLiteral("in.csv")));
        cmdLoadCSV(f.window.session());
        QCOMPARE(f.doc, before);
        QCOMPARE(f.messages.shown.size(), 1);
        const Message& m = f.messages.shown.first();
        QVERIFY2(m.text.startsWith(QStringLiteral("CSVﾌｧｲﾙを読み込めませんでした。")),
                 qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("in.csv")), qPrintable(m.text));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
    }

    void shortFileName()
    {
        Fixture f;
        // Two characters and no extension: ab must gain .csv without losing any of its own
        // letters.
        f.state.strFileName = QStringLiteral("ab");
        cmdSaveCSV(f.window.session()); // no response queued: cancelled
        // value(0) gives a default call when no dialog was opened, so the test then fails on the
        // comparison instead of reading past the list.
        QCOMPARE(f.choosers.calls.value(0).FileName, QStringLiteral("ab.csv"));
    }
};

QTEST_MAIN(tst_CsvCommands)
#include "tst_CsvCommands.moc"
