#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {
// Records every message together with the mouse pointer shown at that moment.
class CursorWatchingMessages : public MessageBoxes
{
public:
    using MessageBoxes::show;
    MsgAnswer show(const Message& message) override
    {
        shown.append(message);
        busyWhileShown.append(QApplication::overrideCursor() != nullptr);
        return MsgAnswer::Ok;
    }
    QList<Message> shown;
    QList<bool> busyWhileShown;
};

struct Fixture : test::BasicTestWindow<CursorWatchingMessages>
{
    Fixture() : BasicTestWindow(test::Start::Up)
    {
        state.strPath = dir.path() + QLatin1Char('/');
        state.strFileName = QStringLiteral("mine.cdb");
        doc.strRear = QStringLiteral("SPINE");
        doc.intSealCount = 0;
    }
    QTemporaryDir dir;
};
} // namespace

class tst_PrintCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // No print server answers here, whatever the machine has installed.
        qputenv("CUPS_SERVER", "/nonexistent/tavori-test/cups.sock");
        test::initFonts();
    }

    // No printer: the message once, the pointer back, the backup written and
    // the run state as the command leaves it.
    void noPrinter_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("front with picture") << "A" << true;
        QTest::newRow("rear without picture") << "B" << false;
    }

    void noPrinter()
    {
        QFETCH(QString, side);
        QFETCH(bool, withPicture);
        Fixture f;
        f.state.strSide = side;
        const QString path = f.state.strPath;
        cmdPrint(f.window.session(), withPicture);

        QCOMPARE(f.messages.shown.size(), 1);
        const Message& m = f.messages.shown.first();
        QCOMPARE(m.text, QStringLiteral("プリンターのエラーです。"));
        QCOMPARE(m.title, QString());
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        // The reason stands beneath the specified text.
        QVERIFY2(m.detail.contains(QStringLiteral("プリンター")), qPrintable(m.detail));
        QCOMPARE(f.messages.busyWhileShown, QList<bool>{false});
        QVERIFY(QApplication::overrideCursor() == nullptr);

        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("backup.cdb"))));
        QCOMPARE(f.state.strPath, path);
        QCOMPARE(f.state.strFileName, QStringLiteral("mine.cdb"));
        QCOMPARE(f.state.strFileMode, QStringLiteral("保存"));
        QCOMPARE(f.state.intWithPicture, qint16(withPicture ? -1 : 0));
    }

    // Printer set-up hands the window's printer to the dialog; what is chosen
    // there is what every later print uses.
    void setUpChoosesThePrinter()
    {
        Fixture f;
        const QString chosen = f.dir.filePath(QStringLiteral("chosen.pdf"));
        QPrinter* seen = nullptr;
        f.choosers.responses.enqueue([&](CommonDialog& d) {
            seen = d.PrinterObject;
            d.PrinterObject->setOutputFileName(chosen);
            return true;
        });
        cmdPrintSet(f.window.session());
        QCOMPARE(seen, &f.window.printer());
        QCOMPARE(f.choosers.calls.size(), 1);
        QCOMPARE(f.choosers.calls.first().action, int(CommonDialog::Printer));

        f.state.strSide = QStringLiteral("B");
        cmdPrint(f.window.session(), false);
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        const QString text = test::pdfText(chosen);
        QCOMPARE(text.count(QStringLiteral("SPINE")), 2); // the rear card's two spine titles

        // A second print goes to the same printer.
        QFile::remove(chosen);
        f.state.strSide = QStringLiteral("A");
        f.doc.intSealCount = 2;
        cmdPrint(f.window.session(), true);
        QCOMPARE(test::pdfText(chosen).count(QStringLiteral("SPINE")), 2); // the front's seal lines
    }

    // Cancelling set-up is silent and changes nothing, even with CancelError
    // left on by another command.
    void setUpCancelled()
    {
        Fixture f;
        f.window.CMDialog1().CancelError = true;
        f.choosers.responses.enqueue(ScriptedCommonDialogBackend::cancel());
        const QString before = f.window.printer().outputFileName();
        cmdPrintSet(f.window.session());
        QCOMPARE(f.choosers.calls.size(), 1);
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.window.printer().outputFileName(), before);
    }

    // A backup that cannot be written does not stop the print.
    void backupFailureStillPrints()
    {
        Fixture f;
        const QString out = f.dir.filePath(QStringLiteral("out.pdf"));
        f.window.printer().setOutputFileName(out);
        f.state.strPath = f.dir.filePath(QStringLiteral("gone/"));
        cmdPrint(f.window.session(), false);
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(QFile::exists(out));
        QCOMPARE(f.state.strPath, f.dir.filePath(QStringLiteral("gone/")));
        QCOMPARE(f.state.strFileName, QStringLiteral("mine.cdb"));
    }

    // A refused print sends nothing to the printer.
    void refusedPrintSendsNothing()
    {
        Fixture f;
        const QString out = f.dir.filePath(QStringLiteral("out.pdf"));
        f.window.printer().setOutputFileName(out);
        f.doc.intBorderStyle = 0;
        cmdPrint(f.window.session(), true);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown.first().text, QStringLiteral("プリンターのエラーです。"));
        QCOMPARE(f.messages.shown.first().detail,
                 QStringLiteral("枠線の種類 0 は使えません。枠線の種類は 1 から 7 です。"));
        QCOMPARE(f.messages.busyWhileShown, QList<bool>{false});
        QVERIFY(!QFile::exists(out));
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("backup.cdb"))));
    }
};

QTEST_MAIN(tst_PrintCommands)
#include "tst_PrintCommands.moc"
