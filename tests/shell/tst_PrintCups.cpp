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
#include <QDeadlineTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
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
    static constexpr double MarginMm = 18 * 25.4 / 72;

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
        QFile::setPermissions(root + QStringLiteral("/out"), QFileDevice::Permissions(0x7777));
        socket = root + QStringLiteral("/cups.sock");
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
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(QStringLiteral("/usr/sbin/cupsd"),
                       {QStringLiteral("-f"), QStringLiteral("-c"),
                        root + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                        root + QStringLiteral("/cups-files.conf")});
        if (!m_daemon.waitForStarted(10000)) {
            error = QStringLiteral("cupsd did not start");
            return false;
        }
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
            if (bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"))
                return run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
            QTest::qWait(100);
        }
        return false;
    }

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

    QString socket;

private:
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
} // namespace

class tst_PrintCups : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrivateCups> m_cups;

private slots:
    void initTestCase()
    {
        test::initFonts();
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")) ||
            !QFile::exists(QStringLiteral("/usr/lib/cups/filter/gziptoany")) ||
            QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            QSKIP("cupsd, its pass-through filter or lpadmin (cups, cups-client) is not installed");
        m_cups = std::make_unique<PrivateCups>();
        QString error;
        QVERIFY2(m_cups->start(error), qPrintable(error));
        // Before the program asks for its first printer.
        qputenv("CUPS_SERVER", m_cups->socket.toLocal8Bit());
        QVERIFY(m_cups->addQueue(QStringLiteral("tavori-card")));
        QVERIFY(m_cups->addQueue(QStringLiteral("tavori-other")));
        QVERIFY(m_cups->setDefault(QStringLiteral("tavori-card")));
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("tavori-card")));
    }

    void cleanupTestCase() { m_cups.reset(); }

    // The default queue gets the card as Qt's PDF: an A4 page, the card placed
    // from the top-left corner of the printable area.
    void printsOnTheDefaultQueue()
    {
        Fixture f;
        f.state.strSide = QStringLiteral("A");
        cmdPrint(f.window, true);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("backup.cdb"))));

        const QString out = m_cups->output(QStringLiteral("tavori-card"));
        QVERIFY(m_cups->waitForOutput(QStringLiteral("tavori-card")));
        QCOMPARE(test::pdfPageSize(out), QStringLiteral("595 x 842"));
        const test::PdfWord title = test::pdfWord(out, QStringLiteral("表題"));
        QVERIFY2(qAbs(title.xMin - (PrivateCups::MarginMm + 5.5)) < 0.5,
                 qPrintable(QString::number(title.xMin)));
        QVERIFY2(qAbs(title.yMin - (PrivateCups::MarginMm + 5.5)) < 0.5,
                 qPrintable(QString::number(title.yMin)));
        const test::PdfWord index = test::pdfWord(out, QStringLiteral("Track01"));
        QVERIFY(qAbs(index.yMin - (PrivateCups::MarginMm + 25.5)) < 0.5);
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
        cmdPrintSet(f.window);
        f.state.strSide = QStringLiteral("B");
        for (int i = 0; i < 2; ++i) {
            QFile::remove(m_cups->output(QStringLiteral("tavori-other")));
            cmdPrint(f.window, false);
            QVERIFY(f.messages.shown.isEmpty());
            QVERIFY(m_cups->waitForOutput(QStringLiteral("tavori-other")));
            const test::PdfWord spine = test::pdfWord(
                m_cups->output(QStringLiteral("tavori-other")), QStringLiteral("SPINE"));
            QVERIFY2(qAbs(spine.yMin - (PrivateCups::MarginMm + 5.5)) < 0.5,
                     qPrintable(QString::number(spine.yMin)));
        }
        QVERIFY(!QFile::exists(m_cups->output(QStringLiteral("tavori-card"))));
    }

    // A queue that has gone since set-up is a print failure.
    void queueGone()
    {
        QVERIFY(m_cups->addQueue(QStringLiteral("tavori-gone")));
        Fixture f;
        f.choosers.responses.enqueue([](CommonDialog& d) {
            d.PrinterObject->setPrinterName(QStringLiteral("tavori-gone"));
            return true;
        });
        cmdPrintSet(f.window);
        QCOMPARE(f.window.printer().printerName(), QStringLiteral("tavori-gone"));
        QVERIFY(m_cups->removeQueue(QStringLiteral("tavori-gone")));
        cmdPrint(f.window, false);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("プリンターのエラーです。")});
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(tst_PrintCups)
#include "tst_PrintCups.moc"
