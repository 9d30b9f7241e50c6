/*
 * Prints through a real print server started for these tests and measures the PDF that arrives. A
 * print goes from a Fixture's window through the print command to a queue, which writes it to a
 * file of its own, and the words in that file are then compared in millimetres with where they
 * belong. The queues, their output files and the saved calibrations are shared by the tests, so a
 * test removes old output and resets a calibration it has saved. CUPS_SERVER must point to the
 * private socket before the program asks for a printer.
 */
#include "dialogs/frmCalibrate.h"
#include "dialogs/frmPreview.h"
#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "render/PrintSheet.h"
#include "render/PrintTestPage.h"
#include "render/PrinterCalibration.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/CardImages.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tavori;

namespace {
// A print server of our own: cupsd on a private socket with its own
// configuration, and file: queues whose pass-through driver keeps Qt's PDF as
// it is. The driver's printable area starts 18 pt (6.35 mm) in from the corner.
class PrivateCups
{
public:
    // 18 points of 1/72 inch are 6.35 mm. The card tests add this to a place on the card to get
    // the place on the paper.
    static constexpr double MarginMm = 18 * 25.4 / 72;

    // Writes the configuration, starts the daemon and returns once it answers. On false, error
    // holds the reason, with the daemon's own output and log if it started but never answered.
    bool start(QString& error)
    {
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary directory");
            return false;
        }
        // The filters run as the print server's own user.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther);
        const QString root = m_dir.path();
        for (const char* sub : {"spool", "cache", "state", "log", "ppd", "out"})
            QDir(root).mkpath(QLatin1String(sub));
        // Qt's permission flags use one hexadecimal digit each for owner, user, group and others,
        // so this is read, write and execute for everybody. The queue files in here are written by
        // the print server and removed by the test.
        QFile::setPermissions(root + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
        // Set before the first call of run, which hands this path to the client programs.
        socket = root + QStringLiteral("/cups.sock");
        // The server listens on the socket alone, so it takes no network port and does not meet a
        // print server the machine may already run. No authentication is asked for, so lpadmin can
        // add queues without a prompt.
        test::writeAll(root + QStringLiteral("/cupsd.conf"),
                       QStringLiteral("Listen %1\n"
                                      "LogLevel warn\n"
                                      "WebInterface No\n"
                                      "Browsing No\n"
                                      "DefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                      "  </Limit>\n</Policy>\n")
                           .arg(socket)
                           .toUtf8());
        // FileDevice allows queues that print into a file, which addQueue depends on. The other
        // settings keep the spool, cache, state and logs inside the temporary directory, while the
        // filters and data come from the installed system.
        test::writeAll(root + QStringLiteral("/cups-files.conf"),
                       QStringLiteral("FileDevice Yes\n"
                                      "ServerRoot %1\n"
                                      "RequestRoot %1/spool\n"
                                      "TempDir %1/spool\n"
                                      "CacheDir %1/cache\n"
                                      "StateDir %1/state\n"
                                      "ErrorLog %1/log/error_log\n"
                                      "AccessLog %1/log/access_log\n"
                                      "PageLog %1/log/page_log\n"
                                      "ServerBin /usr/lib/cups\n"
                                      "DataDir /usr/share/cups\n")
                           .arg(root)
                           .toUtf8());
        // Merged so that error messages are part of what readAll gives when the server does not
        // answer.
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        // With -f the daemon stays in the foreground and remains the child of this process, so its
        // state can be watched here and the destructor can end it.
        m_daemon.start(QStringLiteral("/usr/sbin/cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"),
                        root + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                        root + QStringLiteral("/cups-files.conf")});
        if (!m_daemon.waitForStarted(10000)) {
            error = QStringLiteral("cupsd did not start");
            return false;
        }
        // A started process is not yet listening, so lpstat is asked repeatedly for up to 20
        // seconds. The loop gives up at once if the daemon has exited, as no answer can come then.
        QDeadlineTimer deadline(20000);
        while (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
            if (deadline.hasExpired() || m_daemon.state() != QProcess::Running) {
                error = QStringLiteral("cupsd did not answer: ") +
                        QString::fromUtf8(m_daemon.readAll() +
                                          test::readAll(root + QStringLiteral("/log/error_log")));
                return false;
            }
            QTest::qWait(100);
        }
        return true;
    }

    bool addQueue(const QString& name)
    {
        // A server that already answers may still refuse its first changes for
        // a moment while it settles on a busy machine: try again for a while.
        QDeadlineTimer deadline(20000);
        QByteArray said;
        // The queue is enabled by -E, and -v sends its jobs to the file that output names, for
        // tavori-card the file out/tavori-card.prn. The driver given with -P sets the paper and
        // the printable area that the tests reckon with.
        while (!run(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file://") + output(name), QStringLiteral("-P"),
                     test::fixture(QStringLiteral("print/card-file.ppd"))},
                    &said)) {
            if (deadline.hasExpired()) {
                qWarning("lpadmin: %s", said.constData());
                return false;
            }
            QTest::qWait(200);
        }
        return true;
    }

    // Tried once, unlike addQueue, because the server has already accepted changes by the time a
    // queue is removed.
    bool removeQueue(const QString& name)
    {
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
    }

    bool setDefault(const QString& name)
    {
        return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
    }

    // The file a queue writes.
    QString output(const QString& queue) const
    {
        return m_dir.path() + QStringLiteral("/out/") + queue + QStringLiteral(".prn");
    }

    // Waits until the queue has written a whole PDF.
    bool waitForOutput(const QString& queue)
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            const QByteArray bytes = test::readAll(output(queue));
            // The file can be read while it is still being written, so both the first and the last
            // mark of a PDF are required. A whole file left from an earlier print would pass as
            // well, which is why callers remove it before printing. Asking lpstat at the end makes
            // the result false if the server stopped answering meanwhile.
            if (bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"))
                return run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
            QTest::qWait(100);
        }
        return false;
    }

    // Asks the daemon to end, and kills it if it is still there after ten seconds. This runs
    // before the members are destroyed, so the directory is deleted only after the server has
    // stopped using it.
    ~PrivateCups()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000)) {
                m_daemon.kill();
                m_daemon.waitForFinished();
            }
        }
    }

    // Public because initTestCase passes it on to this process's own environment.
    QString socket;

private:
    // Runs a client program against the private server. The variable is set for the child here
    // because this process's own environment is changed only after start has returned. A time-out,
    // a crash and a non-zero exit code all give false, and said is filled in just those cases.
    bool run(const QString& program, const QStringList& arguments, QByteArray* said = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        const bool ok =
            p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!ok && said)
            *said = p.readAll();
        return ok;
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
};

// A window whose label has known words to look for in the PDF. The space in the title makes 表題 a
// word of its own, and tests that want the seal lines raise the seal count themselves.
struct Fixture : test::TestWindow
{
    Fixture() : test::TestWindow(test::Start::Up)
    {
        state.strPath = dir.path() + QLatin1Char('/');
        state.strFileName = QStringLiteral("mine.cdb");
        doc.strTitle = QStringLiteral("表題 カード");
        doc.strIndex = QStringLiteral("Track01");
        doc.strRear = QStringLiteral("SPINE");
        doc.intSealCount = 0;
    }
    QTemporaryDir dir;
};

// Prints with cmd on the queue and gives back a copy of what it wrote.
QString printedBy(PrivateCups& cups, const QString& queue, const std::function<void()>& cmd,
                  const QString& keepAs)
{
    // Without this, waitForOutput would accept the previous print at once.
    QFile::remove(cups.output(queue));
    cmd();
    // An empty path tells the caller that no whole PDF arrived in time.
    if (!cups.waitForOutput(queue))
        return {};
    // QFile::copy does not overwrite. A copy is needed at all because the next print on the queue
    // replaces the queue's file.
    QFile::remove(keepAs);
    QFile::copy(cups.output(queue), keepAs);
    return keepAs;
}

// Every word of moved lies where the same word of original lies, moved by
// (dx, dy) millimetres.
void expectMovedBy(const QString& original, const QString& moved, double dx, double dy)
{
    // Words are paired by their position in the list, which requires both files to give them in
    // the same order. The text comparison inside the loop notices when they do not.
    const QList<test::PdfWord> before = test::pdfWords(original);
    const QList<test::PdfWord> after = test::pdfWords(moved);
    // Two empty pages would agree on everything, so a minimum number of words is required first.
    QVERIFY(before.size() >= 6);
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const test::PdfWord& b = before[i];
        const test::PdfWord& a = after[i];
        QCOMPARE(a.text, b.text);
        const QString where = QStringLiteral("%1: %2, %3 -> %4, %5")
                                  .arg(a.text)
                                  .arg(b.xMin)
                                  .arg(b.yMin)
                                  .arg(a.xMin)
                                  .arg(a.yMin);
        // Both edges are compared, so a word that had changed its width as well as its place would
        // be noticed too.
        QVERIFY2(qAbs(a.xMin - b.xMin - dx) < 0.05 && qAbs(a.xMax - b.xMax - dx) < 0.05,
                 qPrintable(where));
        QVERIFY2(qAbs(a.yMin - b.yMin - dy) < 0.05 && qAbs(a.yMax - b.yMax - dy) < 0.05,
                 qPrintable(where));
    }
}

// How many pixels of moved differ from original's pixel (dx, dy) away, and
// how many of those differ by more than a faint edge does.
int pixelsOffMovedBy(const QImage& original, const QImage& moved, int dx, int dy)
{
    int off = 0;
    for (int y = 0; y < moved.height(); ++y) {
        for (int x = 0; x < moved.width(); ++x) {
            const int sx = x - dx;
            const int sy = y - dy;
            // The pixel is looked up where it would have come from. With dx 30 and dy -20, pixel
            // (100, 100) of moved is compared with (70, 120) of original. Places outside the
            // original count as white paper.
            const int was = original.rect().contains(sx, sy) ? qGray(original.pixel(sx, sy)) : 255;
            // Grey values run from 0 to 255, and a difference of up to 48 is put down to the
            // smoothing of edges and not counted.
            if (qAbs(qGray(moved.pixel(x, y)) - was) > 48)
                ++off;
        }
    }
    return off;
}
} // namespace

class tst_PrintCups : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrivateCups> m_cups;
    // Holds the user settings for the whole run, so a calibration saved by one test stays until it
    // is reset, and the user's own settings are neither read nor changed.
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        test::initFonts();
        // The calibrations the prints read are the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        // A machine without these programs skips the tests instead of failing them.
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")) ||
            !QFile::exists(QStringLiteral("/usr/lib/cups/filter/gziptoany")) ||
            QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            TAVORI_SKIP("cupsd, its pass-through filter or lpadmin (cups, cups-client) is not installed");
        m_cups = std::make_unique<PrivateCups>();
        QString error;
        QVERIFY2(m_cups->start(error), qPrintable(error));
        // Before the program asks for its first printer.
        qputenv("CUPS_SERVER", m_cups->socket.toLocal8Bit());
        QVERIFY(m_cups->addQueue(QStringLiteral("tavori-card")));
        QVERIFY(m_cups->addQueue(QStringLiteral("tavori-other")));
        QVERIFY(m_cups->setDefault(QStringLiteral("tavori-card")));
        // Confirms that Qt itself sees the private server, and not just the command line tools.
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("tavori-card")));
    }

    // Ends the server while the test object still exists, without waiting for its destruction.
    void cleanupTestCase() { m_cups.reset(); }

    // The default queue gets the card as Qt's PDF: an A4 page, the card placed
    // from the top-left corner of the printable area.
    void printsOnTheDefaultQueue()
    {
        Fixture f;
        f.state.strSide = QStringLiteral("A");
        cmdPrint(f.window.session(), true);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("backup.cdb"))));

        const QString out = m_cups->output(QStringLiteral("tavori-card"));
        QVERIFY(m_cups->waitForOutput(QStringLiteral("tavori-card")));
        // 595 by 842 points is A4 upright.
        QCOMPARE(test::pdfPageSize(out), QStringLiteral("595 x 842"));
        const test::PdfWord title = test::pdfWord(out, QStringLiteral("表題"));
        // The title belongs 5.5 mm in from the card's corner, and the card starts at the printable
        // area, so it is expected at 6.35 + 5.5 = 11.85 mm. The index is expected at 6.35 + 25.5 =
        // 31.85 mm down.
        QVERIFY2(qAbs(title.xMin - (PrivateCups::MarginMm + 5.5)) < 0.5,
                 qPrintable(QString::number(title.xMin)));
        QVERIFY2(qAbs(title.yMin - (PrivateCups::MarginMm + 5.5)) < 0.5,
                 qPrintable(QString::number(title.yMin)));
        const test::PdfWord index = test::pdfWord(out, QStringLiteral("Track01"));
        QVERIFY(qAbs(index.yMin - (PrivateCups::MarginMm + 25.5)) < 0.5);
        // setUpChoosesTheQueue later checks that nothing was written to this queue, so the file
        // must not be left behind.
        QFile::remove(out);
    }

    // The queue chosen in printer set-up takes every later print.
    void setUpChoosesTheQueue()
    {
        Fixture f;
        f.choosers.responses.enqueue([](CommonDialog& d) {
            d.PrinterObject->setPrinterName(QStringLiteral("tavori-other"));
            return true;
        });
        cmdPrintSet(f.window.session());
        f.state.strSide = QStringLiteral("B");
        // The second round shows that the choice lasts beyond the first print. The old file is
        // removed in both rounds so that neither can pass on an earlier result.
        for (int i = 0; i < 2; ++i) {
            QFile::remove(m_cups->output(QStringLiteral("tavori-other")));
            cmdPrint(f.window.session(), false);
            QVERIFY(f.messages.shown.isEmpty());
            QVERIFY(m_cups->waitForOutput(QStringLiteral("tavori-other")));
            const test::PdfWord spine = test::pdfWord(
                m_cups->output(QStringLiteral("tavori-other")), QStringLiteral("SPINE"));
            QVERIFY2(qAbs(spine.yMin - (PrivateCups::MarginMm + 5.5)) < 0.5,
                     qPrintable(QString::number(spine.yMin)));
        }
        // The default queue must have stayed unused. This depends on earlier tests having removed
        // their output from it.
        QVERIFY(!QFile::exists(m_cups->output(QStringLiteral("tavori-card"))));
    }

    // A queue that has gone since set-up is a print failure.
    void queueGone()
    {
        // A queue made for this test alone, so that removing it does not disturb the two the other
        // tests print on.
        QVERIFY(m_cups->addQueue(QStringLiteral("tavori-gone")));
        Fixture f;
        f.choosers.responses.enqueue([](CommonDialog& d) {
            d.PrinterObject->setPrinterName(QStringLiteral("tavori-gone"));
            return true;
        });
        cmdPrintSet(f.window.session());
        QCOMPARE(f.window.printer().printerName(), QStringLiteral("tavori-gone"));
        // Removed after the choice and before the print, so the window's printer still carries a
        // name the server no longer knows.
        QVERIFY(m_cups->removeQueue(QStringLiteral("tavori-gone")));
        cmdPrint(f.window.session(), false);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("プリンターのエラーです。")});
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A calibrated queue moves every element of the print by exactly its
    // offsets and changes nothing else; another queue's prints stay put.
    void calibrationMovesEveryElement()
    {
        Fixture f;
        // Seals, a border and the rear side together put seal lines, frame lines and spine titles
        // on the page, so the comparison covers different kinds of element.
        f.doc.intSealCount = 2;
        f.doc.intBorderStyle = 1;
        f.state.strSide = QStringLiteral("B");
        const auto print = [&f] { cmdPrint(f.window.session(), false); };
        // The reference has to be printed before a calibration is saved for the queue.
        const QString plain = printedBy(*m_cups, QStringLiteral("tavori-card"), print,
                                        f.dir.filePath(QStringLiteral("plain.pdf")));
        QVERIFY(!plain.isEmpty());

        // The calibration is stored under the queue's name, and the print command finds it there.
        // The first two values are the shifts right and down in millimetres, the other two the
        // scales, where 1 leaves the size alone.
        PrinterCalibration{3.0, -2.0, 1, 1}.save(QStringLiteral("tavori-card"));
        const QString moved = printedBy(*m_cups, QStringLiteral("tavori-card"), print,
                                        f.dir.filePath(QStringLiteral("moved.pdf")));
        QVERIFY(!moved.isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
        expectMovedBy(plain, moved, 3.0, -2.0);
        // On the raster too, frame lines included: 10 pixels a millimetre.
        const QImage before = test::rasterisePdf(plain, 254);
        const QImage after = test::rasterisePdf(moved, 254);
        QVERIFY(!before.isNull() && after.size() == before.size());
        // Compared without the shift, the pages must differ clearly. Otherwise two blank images
        // would pass the check that follows.
        QVERIFY(pixelsOffMovedBy(before, after, 0, 0) > 1000);
        // At 254 dots an inch, 3.0 mm is 30 pixels and -2.0 mm is -20. A few pixels may still
        // differ where edges fall between two pixels.
        const int off = pixelsOffMovedBy(before, after, 30, -20);
        QVERIFY2(off < 50, qPrintable(QString::number(off)));

        // A stretch of the feed scales about the printable area's corner.
        PrinterCalibration{0, 0, 1.02, 1}.save(QStringLiteral("tavori-card"));
        const QString stretched = printedBy(*m_cups, QStringLiteral("tavori-card"), print,
                                            f.dir.filePath(QStringLiteral("stretched.pdf")));
        const test::PdfWord spine = test::pdfWord(stretched, QStringLiteral("SPINE"));
        // The corner stays at 6.35 mm and the 5.5 mm from there grow to 5.61, so the word is
        // expected at 11.96 mm. Scaling from the paper's edge would put it at about 12.09 mm.
        QVERIFY2(qAbs(spine.xMin - (PrivateCups::MarginMm + 5.5 * 1.02)) < 0.1,
                 qPrintable(QString::number(spine.xMin)));

        // tavori-card still has its stretch saved at this point, so an unmoved print on the other
        // queue shows that a calibration applies to its own queue alone.
        f.choosers.responses.enqueue([](CommonDialog& d) {
            d.PrinterObject->setPrinterName(QStringLiteral("tavori-other"));
            return true;
        });
        cmdPrintSet(f.window.session());
        const QString other = printedBy(*m_cups, QStringLiteral("tavori-other"), print,
                                        f.dir.filePath(QStringLiteral("other.pdf")));
        QVERIFY(!other.isEmpty());
        expectMovedBy(plain, other, 0, 0);
        PrinterCalibration::reset(QStringLiteral("tavori-card"));
    }

    // The sheet lands at its places on the paper, whatever the printer's
    // margins, moved by the queue's calibration; later prints keep their
    // portrait page.
    void sheetOnTheQueue()
    {
        Fixture f;
        f.doc.intSealCount = 2;
        f.state.strSide = QStringLiteral("A");
        PrinterCalibration{-1.5, 2.0, 1, 1}.save(QStringLiteral("tavori-card"));
        const QString sheet = printedBy(
            *m_cups, QStringLiteral("tavori-card"),
            [&f] { runCommand(f.window, Command::PrintSheet); },
            f.dir.filePath(QStringLiteral("sheet.pdf")));
        // Reset straight after printing, because a failed check further down leaves the function
        // and would otherwise pass the calibration on to later tests.
        PrinterCalibration::reset(QStringLiteral("tavori-card"));
        QVERIFY(!sheet.isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("backup.cdb"))));
        // A4 lying on its side, with the width and height of the card page swapped.
        QCOMPARE(test::pdfPageSize(sheet), QStringLiteral("842 x 595"));

        using namespace SheetLayout;
        QList<QPointF> spines;
        for (const test::PdfWord& w : test::pdfWords(sheet)) {
            if (w.text == QLatin1String("SPINE"))
                spines.append({w.xMin, w.yMin});
        }
        // The seal lines above the front card and above the rear card, the
        // rear card's top spine title.
        for (const QPointF& wanted : {QPointF(FrontCutLeft + 0.5, FrontCutTop - 5),
                                      QPointF(RearCutLeft + 0.5, RearCutTop - 5),
                                      QPointF(RearCutLeft + 0.5, RearCutTop + 0.5)}) {
            // The places are measured from the paper's edge, so no printer margin is added here as
            // the card tests do, just the calibration.
            const QPointF moved = wanted + QPointF(-1.5, 2.0);
            // The words come in no assumed order, so a match is sought among all the spines. The
            // tolerance is wider downwards than sideways.
            bool found = false;
            for (const QPointF& at : spines)
                found = found || (qAbs(at.x() - moved.x()) < 0.3 && qAbs(at.y() - moved.y()) < 0.6);
            QVERIFY2(found, qPrintable(QStringLiteral("%1, %2").arg(moved.x()).arg(moved.y())));
        }
        // The loop looks at three places. The total also catches a line that is missing elsewhere
        // or printed twice.
        QCOMPARE(spines.size(), 6);

        // The sheet needs the page turned, so this checks that the window's printer is upright A4
        // again, and the card printed next confirms it on paper.
        const QPageLayout after = f.window.printer().pageLayout();
        QCOMPARE(after.orientation(), QPageLayout::Portrait);
        QCOMPARE(after.pageSize().id(), QPageSize::A4);
        const QString card = printedBy(
            *m_cups, QStringLiteral("tavori-card"), [&f] { cmdPrint(f.window.session(), false); },
            f.dir.filePath(QStringLiteral("card.pdf")));
        QCOMPARE(test::pdfPageSize(card), QStringLiteral("595 x 842"));
    }

    // Letter paper chosen in printer set-up takes the sheet as it is, turned.
    void sheetOnLetter()
    {
        Fixture f;
        f.choosers.responses.enqueue([](CommonDialog& d) {
            d.PrinterObject->setPrinterName(QStringLiteral("tavori-card"));
            d.PrinterObject->setPageSize(QPageSize(QPageSize::Letter));
            return true;
        });
        cmdPrintSet(f.window.session());
        const QString sheet = printedBy(
            *m_cups, QStringLiteral("tavori-card"),
            [&f] { runCommand(f.window, Command::PrintSheet); },
            f.dir.filePath(QStringLiteral("letter.pdf")));
        QVERIFY(!sheet.isEmpty());
        // Letter is 8.5 by 11 inches, which is 612 by 792 points, here turned on its side.
        QCOMPARE(test::pdfPageSize(sheet), QStringLiteral("792 x 612"));
        // The title appears on both cards. Rounding to a tenth of a millimetre lets the places be
        // compared as a list, and sorting makes the order of the words in the PDF irrelevant.
        QList<double> titles;
        for (const test::PdfWord& w : test::pdfWords(sheet)) {
            if (w.text == QStringLiteral("表題"))
                titles.append(std::round(w.xMin * 10) / 10);
        }
        std::sort(titles.begin(), titles.end());
        QCOMPARE(titles,
                 (QList<double>{SheetLayout::FrontCutLeft + 0.5, SheetLayout::RearCutLeft + 0.5}));
        // The paper chosen in set-up has to survive the sheet, while the turn must not.
        QCOMPARE(f.window.printer().pageLayout().pageSize().id(), QPageSize::Letter);
        QCOMPARE(f.window.printer().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // The preview's title gives the queue's calibration; its 印刷 prints
    // through the print command, calibrated.
    void previewPrintsThroughThePrintCommand()
    {
        Fixture f;
        f.state.strSide = QStringLiteral("A");
        PrinterCalibration{1.5, -0.5, 1, 1}.save(QStringLiteral("tavori-card"));
        QString title;
        QString paper;
        // Runs while the preview is open. The texts are copied out because the dialog is out of
        // reach once the command returns, and they are read before the click that starts the
        // print.
        f.modal.steps.enqueue([&title, &paper](QDialog& d) {
            title = d.windowTitle();
            auto* preview = qobject_cast<frmPreview*>(&d);
            QVERIFY(preview);
            paper = preview->lblPaper->text();
            QVERIFY(preview->lblProblem->text().isEmpty());
            QTest::mouseClick(preview->cmdPrint, Qt::LeftButton);
        });
        const QString printed = printedBy(
            *m_cups, QStringLiteral("tavori-card"), [&f] { cmdPrintPreview(f.window.session()); },
            f.dir.filePath(QStringLiteral("p.pdf")));
        PrinterCalibration::reset(QStringLiteral("tavori-card"));
        // Checks by name that the preview was the one dialog to open, so the print started from it
        // without asking anything further.
        QCOMPARE(f.modal.ran, QStringList{"frmPreview"});
        // The queue's paper and printable area, as its driver gives them.
        QCOMPARE(paper, QStringLiteral("用紙 A4（210 × 297 mm）・印刷できる範囲は端から "
                                       "左 6.35・上 6.35・右 6.35・下 6.35 mm"));
        QVERIFY2(title.contains(QStringLiteral("tavori-card")) &&
                     title.contains(QStringLiteral("横 +1.5 mm・縦 -0.5 mm")),
                 qPrintable(title));
        QVERIFY(!printed.isEmpty());
        const test::PdfWord word = test::pdfWord(printed, QStringLiteral("表題"));
        // The calibration is added to the usual place, which gives 6.35 + 5.5 + 1.5 = 13.35 mm
        // across and 6.35 + 5.5 - 0.5 = 11.35 mm down.
        QVERIFY2(qAbs(word.xMin - (PrivateCups::MarginMm + 5.5 + 1.5)) < 0.5 &&
                     qAbs(word.yMin - (PrivateCups::MarginMm + 5.5 - 0.5)) < 0.5,
                 qPrintable(QStringLiteral("%1, %2").arg(word.xMin).arg(word.yMin)));
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("backup.cdb"))));
    }

    // The test page prints on the chosen queue with the values in the boxes:
    // its ruler numbers give the millimetres from the paper's edges, moved by
    // the offsets typed; cancelling keeps nothing.
    void testPageOnTheQueue()
    {
        Fixture f;
        f.modal.steps.enqueue([](QDialog& d) {
            auto* dialog = qobject_cast<frmCalibrate*>(&d);
            QVERIFY(dialog);
            QCOMPARE(dialog->lblPrinter->text(), QStringLiteral("プリンター: tavori-card"));
            // A full-width digit, as a Japanese input method may leave it, has to be read as 2.
            // The ruler checks below expect exactly that shift.
            dialog->txtOffsetX->setText(QStringLiteral("２"));
            dialog->txtOffsetY->setText(QStringLiteral("-1.5"));
            // The test page is printed first, since the second click ends the dialog by cancelling
            // it.
            QTest::mouseClick(dialog->cmdTest, Qt::LeftButton);
            QTest::mouseClick(dialog->cmdNG, Qt::LeftButton);
        });
        const QString page = printedBy(
            *m_cups, QStringLiteral("tavori-card"), [&f] { cmdCalibrate(f.window.session()); },
            f.dir.filePath(QStringLiteral("test.pdf")));
        QVERIFY(!page.isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
        // The typed values reached the page but must not have been saved, so loading gives a
        // calibration that moves nothing.
        QVERIFY(PrinterCalibration::load(QStringLiteral("tavori-card")).isIdentity());
        using namespace TestPageLayout;
        int numbers = 0;
        for (const test::PdfWord& w : test::pdfWords(page)) {
            bool isNumber = false;
            const int mm = w.text.toInt(&isNumber);
            // The ruler is numbered in tens. Other words on the page, and numbers that are no
            // multiple of ten, are passed over.
            if (!isNumber || mm % 10 != 0)
                continue;
            // A number at this height belongs to the ruler along the top, and its value gives its
            // place across: 50 is expected at 50 + 0.4 + 2 = 52.4 mm.
            if (qAbs(w.yMin - (FrameTop + 2.6 - 1.5)) < 0.6) {
                QVERIFY2(qAbs(w.xMin - (mm + 0.4 + 2)) < 0.3, qPrintable(w.text));
                ++numbers;
            } else if (qAbs(w.xMin - (FrameLeft + 4.6 + 2)) < 0.3) {
                // On the ruler down the left side the value gives the height instead: 50 is
                // expected at 50 - 1 - 1.5 = 47.5 mm.
                QVERIFY2(qAbs(w.yMin - (mm - 1 - 1.5)) < 0.6, qPrintable(w.text));
                ++numbers;
            }
        }
        // Words that match neither ruler are skipped without complaint, so the count is what
        // notices missing or misplaced numbers.
        QCOMPARE(numbers, 22);
        QVERIFY(test::pdfText(page).contains(QStringLiteral("tavori-card")));
    }

    // Bold prints as bold on a real queue as the window shows it: the title's
    // ink, bold against regular, is the same share more on paper as on screen.
    void boldOnTheQueue()
    {
        // The window is drawn at 300 dots an inch instead of 96, the resolution the PDF is
        // rasterised at, so one band in pixels serves for both images.
        const double scale = 300.0 / 96;
        const double ppm = 300 / 25.4;
        // At about 11.81 pixels a millimetre, the band starts 65 pixels down and is 1535 wide and
        // 236 high, enough to take in the title.
        const QRect band(0, qRound(5.5 * ppm), qRound(130 * ppm), qRound(20 * ppm));
        // 6.35 mm is 75 pixels. The paper's band is shifted by this much both ways, as the printed
        // card starts at the printable area and the window's at its own corner.
        const int margin = qRound(PrivateCups::MarginMm * ppm);
        // Index 0 holds the ink of the regular title and index 1 that of the bold one.
        double shown[2] = {0, 0}, printed[2] = {0, 0};
        for (int bold = 0; bold < 2; ++bold) {
            Fixture f;
            f.state.strSide = QStringLiteral("A");
            // Gives 0 for regular and -1 for bold, the value this field takes for true.
            f.doc.intTitleBold = qint16(-bold);
            // A white title background leaves the letters to make up the ink in the band.
            f.doc.lngTitleBackColor = 0xFFFFFF;
            f.doc.intBorderStyle = 6;
            // The label was changed directly, so the window has to show the side again before it
            // is drawn.
            f.window.ShowSide();
            shown[bold] = test::inkIn(test::renderClient(f.window.client(), scale), band);
            const QString out = printedBy(
                *m_cups, QStringLiteral("tavori-card"),
                [&f] { cmdPrint(f.window.session(), false); },
                f.dir.filePath(QStringLiteral("printed.pdf")));
            QVERIFY(!out.isEmpty());
            QVERIFY(test::pdfText(out).contains(QStringLiteral("表題")));
            printed[bold] =
                test::inkIn(test::rasterisePdf(out, 300), band.translated(margin, margin));
        }
        // Screen and paper smooth their letters differently, so amounts of ink are not compared
        // across the two. Dividing bold by regular within one medium leaves a ratio that can be.
        const double onScreen = shown[1] / shown[0];
        const double onPaper = printed[1] / printed[0];
        // The lower limit is needed because two ratios of 1, with bold ignored on both sides,
        // would agree perfectly. With 1.30 on screen, 1.38 on paper passes and 1.45 does not.
        QVERIFY2(onScreen > 1.15 && std::abs(onScreen - onPaper) <= 0.1,
                 qPrintable(QStringLiteral("window %1, paper %2").arg(onScreen).arg(onPaper)));
    }
};

QTEST_MAIN(tst_PrintCups)
#include "tst_PrintCups.moc"
