/*
 * Checks where the windows that stay open beside the main window are put, and that a command finds
 * such a window again. The placing function is tried alone on two bare widgets, with expected
 * places worked out from the size of the primary screen. The help and database windows are then
 * opened through runCommand on a whole main window, and looked up again through that window.
 */
#include "document/database/LabelDatabase.h"
#include "shell/Commands.h"
#include "shell/HelpWindow.h"
#include "shell/WindowPlacement.h"
#include "shell/frmMain.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

// Windows that stay open beside the main window keep off the card where the
// screen has room, and always stay on the screen.
class tst_WindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placeBeside_data();
    void placeBeside();
    void helpWindowFitsTheScreen();
    void comesBackFromMinimised_data();
    void comesBackFromMinimised();
};

void tst_WindowPlacement::placeBeside_data()
{
    // Places relative to the screen's available area, whose size is W × H.
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QRect>("expected");
    // The rows are computed from the real screen, because its size differs between platforms. They
    // need a W above 400, or the main window's width would not be positive.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int W = screen.width();
    const int H = screen.height();
    // The main window ends at 10 + 300 = 310, and that is the new left edge. The top is the main
    // window's own, 20.
    QTest::newRow("room to the right")
        << QRect(10, 20, 300, 200) << QSize(200, 100) << false << QRect(310, 20, 200, 100);
    // Only 100 pixels are free. The window keeps its width of 300, so its left edge goes from W -
    // 100 back to W - 300 and covers 200 pixels of the main window.
    QTest::newRow("moved left as far as it must")
        << QRect(0, 0, W - 100, 200) << QSize(300, 100) << false << QRect(W - 300, 0, 300, 100);
    // Here 400 of the wanted 600 pixels are free, and the width is cut to 400 so that nothing is
    // covered.
    QTest::newRow("narrowed to the room on the right")
        << QRect(0, 0, W - 400, 200) << QSize(600, 100) << false << QRect(W - 400, 0, 400, 100);
    QTest::newRow("a fixed size is moved, not narrowed")
        << QRect(0, 0, W - 400, 200) << QSize(600, 100) << true << QRect(W - 600, 0, 600, 100);
    // From H - 150 a height of 300 would end at H + 150, so the top goes up to H - 300.
    QTest::newRow("moved up from the screen's bottom")
        << QRect(0, H - 150, 200, 100) << QSize(100, 300) << false << QRect(200, H - 300, 100, 300);
    QTest::newRow("larger than the screen")
        << QRect(0, 0, W - 100, 100) << QSize(W + 50, H + 50) << false << QRect(0, 0, W, H);
}

void tst_WindowPlacement::placeBeside()
{
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(bool, fixed);
    QFETCH(QRect, expected);
    // The available area need not start at 0,0, for instance beside a panel, so places are shifted
    // by its corner going in and when compared.
    const QPoint origin = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    QWidget mainWindow;
    mainWindow.setGeometry(main.translated(origin));
    QWidget window;
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);
    // Without the namespace the name would find this test slot instead of the function under test.
    tavori::placeBeside(window, mainWindow);
    QCOMPARE(QRect(window.pos(), window.size()), expected.translated(origin));
}

void tst_WindowPlacement::helpWindowFitsTheScreen()
{
    LabelDocument doc;
    RunState state;
    ScriptedMessageBoxes messages;
    ScriptedModalRunner modal;
    ScriptedCommonDialogBackend choosers;
    frmMain w(doc, state, messages, modal, choosers);
    w.startUp(QString());
    w.show();
    runCommand(w, Command::Help);
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help);
    const QRect screen = w.screen()->availableGeometry();
    // The frame is measured, so that the title bar and borders count too.
    QVERIFY2(screen.contains(help->frameGeometry()),
             qPrintable(QStringLiteral("help at %1,%2 %3x%4 on a screen of %5x%6")
                            .arg(help->x())
                            .arg(help->y())
                            .arg(help->width())
                            .arg(help->height())
                            .arg(screen.width())
                            .arg(screen.height())));
}

void tst_WindowPlacement::comesBackFromMinimised_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("database") << int(Command::Database);
    QTest::newRow("help") << int(Command::Help);
}

// Choosing the command again brings back the window the user minimised.
void tst_WindowPlacement::comesBackFromMinimised()
{
    QFETCH(int, command);
    const auto cmd = Command(command);
    // Outside the inner block, so that the window is gone before its working directory is removed.
    test::TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    LabelDatabase::createEmpty(LabelDatabase::fileName());
    {
        test::TestWindow t(test::Start::Up);
        frmMain& w = t.window;
        w.show();
        runCommand(w, cmd);
        // A QPointer turns null when its window is deleted, so the comparisons below fail if the
        // command made a new window instead of restoring this one.
        QPointer<QWidget> opened = cmd == Command::Database
                                       ? QPointer<QWidget>(w.databaseDialog())
                                       : QPointer<QWidget>(w.findChild<HelpWindow*>());
        QVERIFY(opened);
        opened->showMinimized();
        QVERIFY(opened->isMinimized());
        runCommand(w, cmd);
        if (cmd == Command::Database)
            QCOMPARE(w.databaseDialog(), opened);
        else
            QCOMPARE(w.findChild<HelpWindow*>(), opened.data());
        QVERIFY(opened->isVisible());
        QVERIFY(!opened->isMinimized());
        opened->close();
    }
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_WindowPlacement.moc"
