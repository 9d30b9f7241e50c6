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

#include <QDir>
#include <QTest>
#include <optional>

using namespace tavori;

namespace {
using Choosers = ScriptedCommonDialogBackend;
const char* const kUntouched = "not redrawn";

struct Fixture : test::TestWindow
{
    Fixture() : test::TestWindow(test::Start::Up)
    {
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
        save ? cmdSaveCSV(f.window) : cmdLoadCSV(f.window);
        QCOMPARE(f.choosers.calls.size(), 1);
        const Choosers::Call& c = f.choosers.calls.first();
        QCOMPARE(c.action, action);
        QCOMPARE(c.DialogTitle, title);
        QCOMPARE(c.Filter, QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV"));
        QCOMPARE(c.DefaultExt, QStringLiteral("CSV"));
        QVERIFY(c.CancelError);
        QCOMPARE(c.FileName, QStringLiteral("disc.csv"));
        QCOMPARE(f.doc.strTitle, QStringLiteral("T"));
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(!f.redrawn());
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
        cmdSaveCSV(f.window);
        QCOMPARE(test::readAll(QStringLiteral("x.CSV")),
                 QByteArray("\"A\",\"B\",\"---\"\r\n\"1\",\"2\",\"---\"\r\n"));
        QVERIFY(f.redrawn());
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.window.CMDialog1().FileName, QStringLiteral("x.CSV"));

        Fixture g;
        g.doc.strRear = QStringLiteral("spine");
        g.choosers.responses.enqueue(Choosers::chooseFile(QStringLiteral("x.CSV")));
        cmdLoadCSV(g.window);
        QCOMPARE(g.doc.strTitle, f.doc.strTitle);
        QCOMPARE(g.doc.strIndex, f.doc.strIndex);
        QCOMPARE(g.doc.strRear, QStringLiteral("spine"));
        QCOMPARE(g.messages.shown.size(), 1);
        QCOMPARE(g.messages.shown[0].text, QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
        QCOMPARE(g.messages.shown[0].title, QString());
        QVERIFY(g.messages.shown[0].buttons == MsgButtons::Ok);
        QVERIFY(g.redrawn());
    }

    void failedExportIsSilent()
    {
        Fixture f;
        QStringList lines;
        for (int i = 0; i < 66; ++i)
            lines << QStringLiteral("line");
        f.doc.strTitle = lines.join(QStringLiteral("\r\n"));
        f.choosers.responses.enqueue(Choosers::chooseFile(QStringLiteral("long.csv")));
        cmdSaveCSV(f.window);
        QCOMPARE(f.choosers.calls.size(), 1);
        QVERIFY(!QFileInfo::exists(QStringLiteral("long.csv")));
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(!f.redrawn());
    }

    // A file whose index record is missing gives the title and says nothing.
    void failedImportIsSilent()
    {
        Fixture f;
        f.doc.strIndex = QStringLiteral("old");
        QVERIFY(test::writeAll(QStringLiteral("one.csv"), "\"A\",\"---\"\r\n"));
        f.choosers.responses.enqueue(Choosers::chooseFile(QStringLiteral("one.csv")));
        cmdLoadCSV(f.window);
        QCOMPARE(f.doc.strTitle, QStringLiteral("A"));
        QCOMPARE(f.doc.strIndex, QString());
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(!f.redrawn());
    }

    void shortFileName()
    {
        Fixture f;
        f.state.strFileName = QStringLiteral("ab");
        cmdSaveCSV(f.window); // no response queued: cancelled
        QCOMPARE(f.choosers.calls.value(0).FileName, QStringLiteral("ab.csv"));
    }
};

QTEST_MAIN(tst_CsvCommands)
#include "tst_CsvCommands.moc"
