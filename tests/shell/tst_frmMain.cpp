#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "render/PreviewElement.h"
#include "render/PreviewLabel.h"
#include "render/PreviewLine.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"
#include "shell/ActivationWatch.h"
#include "shell/HelpWindow.h"
#include "shell/frmMain.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <optional>

using namespace tavori;

namespace {
const QString kCaption = QStringLiteral("ﾍﾟﾙﾄﾞﾗ TAVORI Ver2.2");
const QString kNoPicture = QStringLiteral(".BMP ファイルが見つかりませんでした.");

using Fixture = test::TestWindow;

// Asks the window to close as its close box does; returns whether it closed.
bool requestClose(frmMain& w)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&w, &event);
    return event.isAccepted();
}

QWindow* handleOf(QWidget& w)
{
    w.winId();
    return w.windowHandle();
}
} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    void initTestCase() { test::initFonts(); }
    void init() { QVERIFY(m_dir.emplace().isValid()); }
    void cleanup() { m_dir.reset(); }

    void window()
    {
        Fixture f;
        QCOMPARE(f.window.objectName(), QStringLiteral("frmMain"));
        QCOMPARE(f.window.windowTitle(), kCaption);
        const double ppm = f.window.logicalDpiX() / 25.4;
        QCOMPARE(f.window.client()->sizeHint(),
                 QSize(int(std::lround(141.6 * ppm)), int(std::lround(161.4 * ppm))));
        QCOMPARE(f.window.client()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(f.window.Picture1(), f.window.elements().Picture1);
        QCOMPARE(f.window.Picture1()->parent(), f.window.client());
        for (const char* name :
             {"txtT", "txtTC", "txtTR", "txtA", "txtAC", "txtAR", "Picture1", "lblDamy", "Label1",
              "Label2", "Label3", "Label4", "Line1", "Line2", "Line3", "Line4", "Line5", "Line6"})
            QVERIFY2(f.window.client()->findChild<PreviewElement*>(QLatin1String(name)), name);
        QVERIFY(!f.window.windowIcon().isNull());

        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QPoint origin = f.window.client()->mapToGlobal(QPoint(0, 0));
        QVERIFY(std::abs(origin.x() - int(std::lround(1.1 * ppm))) <= 1);
        QVERIFY(std::abs(origin.y() - int(std::lround(11.9 * ppm))) <= 1);
        QVERIFY(f.window.client()->width() >= int(141.6 * ppm));
        QVERIFY(f.window.client()->height() >= int(161.4 * ppm));
    }

    void sides()
    {
        Fixture f;
        f.window.startUp(QString());
        f.doc.strPicture.clear();
        f.window.ShowSide();
        QCOMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (表面)"));
        QVERIFY(f.window.elements().Line5->isHidden());
        f.window.showRear();
        QCOMPARE(f.state.strSide, QStringLiteral("B"));
        QCOMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (裏面)"));
        QVERIFY(!f.window.elements().Line5->isHidden());
        f.window.showFront();
        QCOMPARE(f.state.strSide, QStringLiteral("A"));
        QCOMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (表面)"));
        // Any side other than "A" shows the rear.
        f.state.strSide = QStringLiteral("x");
        f.window.ShowSide();
        QCOMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (裏面)"));
    }

    void startUpArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        const int failed = StartUpResult::Failed;
        QTest::newRow("none") << ""
                              << ""
                              << "new.cdb" << int(StartUpResult::NoFile);
        QTest::newRow("path") << "labels/ROCK.CDB"
                              << "labels/"
                              << "ROCK.CDB" << failed;
        QTest::newRow("bare name") << "ROCK.CDB"
                                   << ""
                                   << "ROCK.CDB" << failed;
        QTest::newRow("root") << "/ROCK.CDB"
                              << "/"
                              << "ROCK.CDB" << failed;
        QTest::newRow("spaces") << "my labels/a b.cdb"
                                << "my labels/"
                                << "a b.cdb" << failed;
        QTest::newRow("directory only") << "labels/"
                                        << "labels/"
                                        << "" << int(StartUpResult::NoFile);
    }
    // Missing files are passed over in silence; the names stay for a later save.
    void startUpArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        Fixture f;
        f.state.strPath = QStringLiteral("earlier/");
        f.doc.strTitle = QStringLiteral("earlier");
        const StartUpResult r = f.window.startUp(argument);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.error.isEmpty(), kind != StartUpResult::Failed);
        QCOMPARE(f.state.strPath, path);
        QCOMPARE(f.state.strFileName, fileName);
        QCOMPARE(f.state.strCrLf, QStringLiteral("\r\n"));
        QCOMPARE(f.state.strSide, QStringLiteral("A"));
        QVERIFY(f.doc.strTitle.isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
        // A file that does not open leaves the new label as it was.
        QCOMPARE(f.doc.lngTitleBackColor, qint32(0x00FFFFFF));
    }

    void startUpReadsTheFile()
    {
        Fixture writer;
        writer.window.startUp(QString());
        writer.doc.strTitle = QStringLiteral("読み込み\r\nテスト");
        writer.doc.intLayout = 3;
        writer.state.strPath = QStringLiteral("sub/");
        writer.state.strFileName = QStringLiteral("disc.cdb");
        QVERIFY(QDir().mkdir(QStringLiteral("sub")));
        SaveLabelFile(writer.doc, writer.state);
        Fixture f;
        const StartUpResult r = f.window.startUp(QStringLiteral("sub/disc.cdb"));
        QCOMPARE(int(r.kind), int(StartUpResult::Read));
        QCOMPARE(f.doc, writer.doc);
        QCOMPARE(f.state.strPath, QStringLiteral("sub/"));
    }

    // Leaving asks, writes the backup whatever the answer, closes the database
    // dialog, and ends the program only on OK.
    void leaving_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void leaving()
    {
        QFETCH(bool, ok);
        Fixture f;
        f.window.startUp(QString());
        QVERIFY(QDir().mkdir(QStringLiteral("labels")));
        f.state.strPath = QStringLiteral("labels/");
        f.state.strFileName = QStringLiteral("rock.cdb");
        f.doc.strTitle = QStringLiteral("backed up");
        QWidget database;
        database.show();
        f.window.databaseDialog() = &database;
        f.messages.answers.enqueue(ok ? MsgAnswer::Ok : MsgAnswer::Cancel);
        QSignalSpy left(&f.window, &frmMain::left);

        QCOMPARE(requestClose(f.window), ok);
        QCOMPARE(left.size(), ok ? 1 : 0);
        const Message& ask = f.messages.shown.first();
        QCOMPARE(ask.text, QStringLiteral("本当に終了しますか？"));
        QCOMPARE(ask.title, QStringLiteral("Tavo終了確認"));
        QCOMPARE(ask.buttons, MsgButtons::OkCancel);
        QCOMPARE(ask.icon, MsgIcon::None);
        QVERIFY(database.isHidden());
        QCOMPARE(f.state.strFileName, QStringLiteral("rock.cdb"));
        QCOMPARE(f.state.strFileMode, QStringLiteral("保存"));
        QCOMPARE(f.doc.strTitle, QStringLiteral("backed up"));

        // The backup holds the label as it was.
        QCOMPARE(f.messages.shown.size(), 1);
        LabelDocument back;
        RunState where = f.state;
        where.strFileName = QStringLiteral("backup.cdb");
        LoadLabelFile(back, where, f.messages);
        QCOMPARE(back, f.doc);
    }

    // Closing the database dialog on the way out redraws the window only when
    // the user stays: a program that ends shows no message of a last draw.
    void leavingWithTheDatabaseOpen_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void leavingWithTheDatabaseOpen()
    {
        QFETCH(bool, ok);
        Fixture f;
        f.window.startUp(QString());
        f.doc.strPicture = QStringLiteral("missing.bmp");
        f.window.show();
        QTRY_COMPARE(f.messages.texts(), QStringList{kNoPicture});
        QDialog database(&f.window);
        database.show();
        f.window.databaseDialog() = &database;
        f.messages.answers.enqueue(ok ? MsgAnswer::Ok : MsgAnswer::Cancel);
        QCOMPARE(requestClose(f.window), ok);
        QVERIFY(database.isHidden());
        QStringList expected{kNoPicture, QStringLiteral("本当に終了しますか？")};
        if (!ok)
            expected << kNoPicture;
        QCOMPARE(f.messages.texts(), expected);
    }

    // A backup that cannot be written is reported with the file and the
    // reason. Leaving then asks again, since the label was never saved
    // anywhere: No keeps the program running with the label.
    void backupFails_data()
    {
        QTest::addColumn<int>("leaveAnswer");
        QTest::addColumn<int>("backupAnswer"); // -1: no second question
        QTest::addColumn<bool>("closes");
        QTest::newRow("leave, then quit anyway")
            << int(MsgAnswer::Ok) << int(MsgAnswer::Yes) << true;
        QTest::newRow("leave, then stay") << int(MsgAnswer::Ok) << int(MsgAnswer::No) << false;
        QTest::newRow("stay") << int(MsgAnswer::Cancel) << -1 << false;
    }
    void backupFails()
    {
        QFETCH(int, leaveAnswer);
        QFETCH(int, backupAnswer);
        QFETCH(bool, closes);
        Fixture f;
        f.window.startUp(QString());
        f.state.strPath = m_dir->filePath(QStringLiteral("gone")) + QLatin1Char('/');
        f.state.strFileName = QStringLiteral("a.cdb");
        f.doc.strTitle = QStringLiteral("never saved");
        f.messages.answers.enqueue(MsgAnswer(leaveAnswer));
        if (backupAnswer >= 0)
            f.messages.answers.enqueue(MsgAnswer(backupAnswer));
        bool left = false;
        connect(&f.window, &frmMain::left, this, [&] { left = true; });
        QCOMPARE(requestClose(f.window), closes);
        QCOMPARE(left, closes);
        QCOMPARE(f.messages.shown.size(), 2);
        const Message& m = f.messages.shown[1];
        QVERIFY2(m.text.contains(f.state.strPath + QStringLiteral("backup.cdb")),
                 qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("書き込めません")));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(m.buttons, backupAnswer >= 0 ? MsgButtons::YesNo : MsgButtons::Ok);
        if (backupAnswer >= 0)
            QVERIFY(m.text.contains(QStringLiteral("このまま終了しますか？")));
        QCOMPARE(f.state.strFileName, QStringLiteral("a.cdb"));
        QCOMPARE(f.doc.strTitle, QStringLiteral("never saved"));
    }

    // The message names the backup with its folder in full, also when strPath
    // is empty and the folder is the working directory, which a program started
    // from the desktop never shows.
    void backupNamesFolderInFull_data()
    {
        QTest::addColumn<QString>("folder"); // in the test's folder, the working directory
        QTest::newRow("gone folder") << QStringLiteral("gone");
        QTest::newRow("working directory") << QString();
    }
    void backupNamesFolderInFull()
    {
        QFETCH(QString, folder);
        // A folder in the place of the file stops the write even for root.
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("backup.cdb"))));
        Fixture f;
        f.window.startUp(QString());
        f.state.strPath = folder.isEmpty() ? QString() : m_dir->filePath(folder) + QLatin1Char('/');
        f.messages.answers.enqueue(MsgAnswer::Cancel);
        QVERIFY(!requestClose(f.window));
        QCOMPARE(f.messages.shown.size(), 2);
        const QString expected =
            QDir(m_dir->filePath(folder)).filePath(QStringLiteral("backup.cdb"));
        QVERIFY2(f.messages.shown[1].text.contains(expected), qPrintable(f.messages.shown[1].text));
    }

    void clicks_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("command");
        for (const char* name : {"txtT", "txtTC", "txtTR"})
            QTest::newRow(name) << name << int(Command::Title);
        for (const char* name : {"txtA", "txtAC", "txtAR"})
            QTest::newRow(name) << name << int(Command::Index);
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"})
            QTest::newRow(name) << name << int(Command::Back);
        QTest::newRow("Picture1") << "Picture1" << int(Command::Picture);
        QTest::newRow("lblDamy") << "lblDamy" << -1;
    }
    void clicks()
    {
        QFETCH(QString, element);
        QFETCH(int, command);
        Fixture f;
        QList<int> ran;
        f.window.setCommandRunner([&](frmMain& w, Command c) {
            QCOMPARE(&w, &f.window);
            ran.append(int(c));
        });
        auto* shown = f.window.client()->findChild<PreviewElement*>(element);
        QVERIFY(shown);
        // Only a shown element takes a click; the draws show one box of each three.
        shown->show();
        QTest::mouseClick(f.window.client(), Qt::LeftButton, {},
                          shown->geometry().topLeft() + QPoint(1, 1));
        QCOMPARE(ran, command < 0 ? QList<int>() : QList<int>{command});
    }

    // Which activations redraw: those that come back from a window of the
    // program; never those from a message box, a chooser of the desktop or
    // another program.
    void activationRule()
    {
        QWidget main;
        QDialog dialog;
        QMessageBox box;
        QFileDialog chooser;
        QWidget database;
        HelpWindow help;
        int redraws = 0;
        ActivationWatch watch(&main, [&] { ++redraws; });
        QWindow* const m = handleOf(main);
        const QList<std::pair<QWindow*, int>> steps{
            {m, 0}, // activated on show, from nowhere
            {handleOf(box), 0},
            {m, 0}, // a message box closed
            {handleOf(dialog), 0},
            {m, 1}, // a dialog closed
            {handleOf(box), 1},
            {m, 1}, // a message box closed
            {nullptr, 1},
            {m, 1}, // back from another program
            {handleOf(database), 1},
            {m, 2}, // over from the database dialog
            {handleOf(chooser), 2},
            {m, 2}, // a file chooser closed
            {handleOf(dialog), 2},
            {nullptr, 2},
            {m, 2}, // dialog, elsewhere, back
            {m, 2}, // activated again without leaving
            {handleOf(help), 2},
            {m, 2}, // back from the help viewer, which stands for another program
        };
        for (const auto& [window, expected] : steps) {
            watch.focusWindowChanged(window);
            QCOMPARE(redraws, expected);
        }
    }

    // The missing-picture message of a redraw does not bring on another redraw.
    void activationDoesNotLoop()
    {
        Fixture f;
        f.window.startUp(QString());
        f.doc.strPicture = QStringLiteral("missing.bmp");
        QMessageBox box; // the box the message was shown in
        QDialog dialog;
        ActivationWatch& watch = *f.window.findChild<ActivationWatch*>();
        QWindow* const main = handleOf(f.window);
        for (QWindow* w : {handleOf(dialog), main, handleOf(box), main, handleOf(box), main})
            watch.focusWindowChanged(w);
        QCOMPARE(f.messages.texts(), QStringList{kNoPicture});
        QCOMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (表面)"));
        // A dialog that closes, confirmed or not, redraws once more.
        watch.focusWindowChanged(handleOf(dialog));
        watch.focusWindowChanged(main);
        QCOMPARE(f.messages.texts(), QStringList(2, kNoPicture));
    }

    // The real window draws the front card once when first shown, whether
    // or not the desktop activates it, and not again on that activation.
    void firstShowDraws()
    {
        Fixture f;
        f.window.startUp(QString());
        f.doc.strTitle = QStringLiteral("shown");
        f.doc.strPicture = QStringLiteral("missing.bmp");
        f.window.show();
        QTRY_COMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (表面)"));
        QCOMPARE(f.window.elements().txtT->text(), QStringLiteral("shown"));
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::qWait(50);
        QCOMPARE(f.messages.texts(), QStringList{kNoPicture});
        f.window.hide();
        f.window.show();
        QTest::qWait(50);
        QCOMPARE(f.messages.shown.size(), 1);
    }

    // A dialog that closes redraws at once, even where the desktop gives the
    // focus to nobody; its message boxes and inner dialogs do not.
    void closingFormsRedraw()
    {
        Fixture f;
        f.window.startUp(QString());
        f.doc.strPicture.clear();
        f.window.show();
        QTRY_COMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (表面)"));
        const auto titleAfterClosing = [&](QWidget& other, const QString& title) {
            f.doc.strTitle = title;
            other.show();
            other.hide();
            return f.window.elements().txtT->text();
        };
        QMessageBox box(&f.window);
        QCOMPARE(titleAfterClosing(box, QStringLiteral("box")), QString());
        QDialog outer(&f.window);
        outer.setWindowModality(Qt::ApplicationModal);
        outer.show();
        QDialog inner(&outer);
        QCOMPARE(titleAfterClosing(inner, QStringLiteral("inner")), QString());
        QCOMPARE(titleAfterClosing(outer, QStringLiteral("outer")), QStringLiteral("outer"));
        QWidget database;
        QCOMPARE(titleAfterClosing(database, QStringLiteral("database")),
                 QStringLiteral("database"));
        // A window that is not on show is not redrawn.
        f.window.hide();
        QDialog late;
        QCOMPARE(titleAfterClosing(late, QStringLiteral("late")), QStringLiteral("database"));
    }

    // The same with real windows taking the focus in turn.
    void realWindowsActivate()
    {
        Fixture f;
        f.window.startUp(QString());
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_COMPARE(f.window.windowTitle(), kCaption + QStringLiteral(" (表面)"));
        const auto comeBackFrom = [&](QWidget& other) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.hide();
            f.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.window));
        };
        f.doc.strTitle = QStringLiteral("after the box");
        QMessageBox box(&f.window);
        comeBackFrom(box);
        QVERIFY(f.window.elements().txtT->text().isEmpty());
        f.doc.strTitle = QStringLiteral("after the dialog");
        QDialog dialog(&f.window);
        comeBackFrom(dialog);
        QTRY_COMPARE(f.window.elements().txtT->text(), QStringLiteral("after the dialog"));
    }
};

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
