#include "shell/LabelHistory.h"
#include "shell/Session.h"
#include "shell/frmMain.h"
#include "support/ScopedCurrentDir.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {
struct Parts
{
    LabelDocument doc;
    RunState state;
    ScriptedMessageBoxes messages;
    ScriptedModalRunner modal;
    ScriptedCommonDialogBackend choosers;
    Session session{doc, state, messages, modal, choosers};
};
} // namespace

class tst_Session : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    // The window shows the session it is given; the label, its history and
    // the printer are the session's and outlive the window.
    void windowOverASession()
    {
        Parts p;
        QCOMPARE(p.session.window(), nullptr);
        {
            frmMain window(p.session);
            window.startUp(QString());
            QCOMPARE(p.session.window(), &window);
            QCOMPARE(&window.doc(), &p.doc);
            QCOMPARE(&window.history(), &p.session.history());
            QCOMPARE(&window.printer(), &p.session.printer());
            p.session.history().record(QStringLiteral("タイトルの変更"),
                                       [&] { p.doc.strTitle = QStringLiteral("残る"); });
            window.findChild<QAction*>("mnuRear")->trigger();
            QCOMPARE(p.state.strSide, QString("B"));
        }
        // With the window gone, the session goes on: undo gives the label
        // back and draws nothing.
        QCOMPARE(p.session.window(), nullptr);
        QVERIFY(p.session.history().stack().canUndo());
        p.session.history().undo();
        QVERIFY(p.doc.strTitle != QStringLiteral("残る"));
        QVERIFY(p.messages.shown.isEmpty());
    }

    // The backup is the session's: it is written beside the label and the
    // label's own file name stays.
    void backupWithoutAWindow()
    {
        QTemporaryDir dir;
        Parts p;
        p.state.strCrLf = QStringLiteral("\r\n");
        p.state.strPath = dir.path() + QLatin1Char('/');
        p.state.strFileName = QStringLiteral("mine.cdb");
        QCOMPARE(p.session.writeBackupLabelFile(), QString());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("backup.cdb"))));
        QCOMPARE(p.state.strFileName, QString("mine.cdb"));
        QCOMPARE(p.state.strFileMode, QString("保存"));
        p.state.strPath = dir.filePath(QStringLiteral("gone")) + QLatin1Char('/');
        QVERIFY(!p.session.writeBackupLabelFile().isEmpty());
        QCOMPARE(p.state.strFileName, QString("mine.cdb"));
    }
};

QTEST_MAIN(tst_Session)
#include "tst_Session.moc"
