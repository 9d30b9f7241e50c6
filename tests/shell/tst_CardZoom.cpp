#include "dialogs/frmScreenRuler.h"
#include "platform/MessageBoxes.h"
#include "platform/ScreenRuler.h"
#include "render/PreviewTextBox.h"
#include "shell/CardScrollArea.h"
#include "shell/ClientArea.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/PrivateSettings.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {
struct Window : test::TestWindow
{
    Window() : test::TestWindow(test::Start::Up)
    {
        window.show();
        QTest::qWaitForWindowExposed(&window);
    }
    CardScrollArea* area() { return window.cardArea(); }
    ClientArea* client() { return area()->client(); }
    QAction* item(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
};

// The card's frame as drawn: from the leftmost to the rightmost dark pixel.
int frameWidth(const QImage& image)
{
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right - left;
}
} // namespace

class tst_CardZoom : public QObject
{
    Q_OBJECT
    test::PrivateSettings m_config;

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_config.isValid());
    }
    void init() { m_config.clear(); }

    // A window too small for the card scrolls to every part of it; the window
    // opens whole on a screen smaller than its design size.
    void smallWindowScrolls()
    {
        Window x;
        const QRect room = x.window.screen()->availableGeometry();
        QVERIFY(x.window.frameGeometry().bottom() <= room.bottom() + 1 ||
                x.window.geometry().bottom() <= room.bottom());
        x.window.resize(350, 300);
        QTest::qWait(50);
        QVERIFY(x.area()->verticalScrollBar()->isVisible());
        QVERIFY(x.area()->horizontalScrollBar()->isVisible());
        const QSize design = x.client()->designSize();
        QVERIFY(x.client()->width() >= design.width());
        QVERIFY(x.client()->height() >= design.height());
        x.area()->verticalScrollBar()->setValue(x.area()->verticalScrollBar()->maximum());
        x.area()->horizontalScrollBar()->setValue(x.area()->horizontalScrollBar()->maximum());
        // The client area's bottom-right corner is now in view.
        const QPoint corner = x.client()->mapTo(x.area()->viewport(),
                                                QPoint(design.width() - 1, design.height() - 1));
        QVERIFY2(x.area()->viewport()->rect().contains(corner),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        // A large window shows it without scroll bars.
        x.window.resize(design.width() + 200, design.height() + 200);
        QTest::qWait(50);
        QVERIFY(!x.area()->verticalScrollBar()->isVisible());
    }

    // The zoom items stand after 表面 and 裏面 behind a separator, one of them
    // ticked; a zoomed card is larger by the factor and takes clicks where
    // it now lies.
    void zoomItemsScaleTheCard()
    {
        Window x;
        QStringList names;
        for (QAction* a : x.window.menuBar()->findChild<QMenu*>("mnuDisp")->actions())
            names << a->objectName();
        QCOMPARE(names, (QStringList{"mnuFront", "mnuRear", "mnuCardBar", "mnuDisc", "mnuDvd",
                                     "mnuZoomBar", "mnuZoomRealSize", "mnuZoomFit", "mnuZoom50",
                                     "mnuZoom75", "mnuZoom100", "mnuZoom150", "mnuZoom200",
                                     "mnuRulerBar", "mnuScreenRuler"}));
        QVERIFY(x.item("mnuZoom100")->isChecked());
        QCOMPARE(x.item("mnuFront")->isCheckable(), false);

        QList<Command> ran;
        x.window.setCommandRunner([&](frmMain&, Command c) { ran << c; });
        x.doc.strTitle = QStringLiteral("大きな題");
        x.window.ShowSide();
        const QSize design = x.client()->designSize();
        const QRect title = x.window.elements().txtT->geometry();
        for (const char* name : {"mnuZoom200", "mnuZoom50", "mnuZoom150"}) {
            x.item(name)->trigger();
            QVERIFY(x.item(name)->isChecked());
            QVERIFY(!x.item("mnuZoom100")->isChecked());
            const double z = QString::fromLatin1(name).mid(7).toInt() / 100.0;
            QCOMPARE(x.client()->zoom(), z);
            QCOMPARE(x.client()->sizeHint(),
                     QSize(qRound(design.width() * z), qRound(design.height() * z)));
            // The title box's centre, where the zoomed card shows it.
            const QPoint at(qRound(title.center().x() * z), qRound(title.center().y() * z));
            ran.clear();
            QTest::mouseClick(x.client(), Qt::LeftButton, {}, at);
            QCOMPARE(ran, QList<Command>{Command::Title});
        }
        // The card itself is drawn larger: its frame twice as wide at 200 %.
        x.item("mnuZoom100")->trigger();
        const int plain = frameWidth(x.client()->grab().toImage());
        x.item("mnuZoom200")->trigger();
        x.window.resize(design.width() * 2 + 200, design.height() * 2 + 200);
        const int doubled = frameWidth(x.client()->grab().toImage());
        QVERIFY2(qAbs(doubled - 2 * plain) <= 3,
                 qPrintable(QStringLiteral("%1 %2").arg(plain).arg(doubled)));
    }

    // Fit to the window follows the window's size and never needs scroll bars.
    void fitFollowsTheWindow()
    {
        Window x;
        x.item("mnuZoomFit")->trigger();
        const QSize design = x.client()->designSize();
        for (const QSize size : {QSize(350, 300), QSize(900, 500), QSize(500, 1000)}) {
            x.window.resize(size);
            QTest::qWait(50);
            const QSize room = x.area()->maximumViewportSize();
            const double z = x.client()->zoom();
            QVERIFY(design.width() * z <= room.width() + 0.5);
            QVERIFY(design.height() * z <= room.height() + 0.5);
            // It fills one of the two directions.
            QVERIFY(design.width() * z > room.width() - 3 ||
                    design.height() * z > room.height() - 3);
            QVERIFY(!x.area()->verticalScrollBar()->isVisible());
            QVERIFY(!x.area()->horizontalScrollBar()->isVisible());
        }
    }

    // 実寸 draws the card's 120 mm at the screen's size: the one measured with
    // the ruler dialog when there is one.
    void realSizeUsesTheMeasuredScreen()
    {
        Window x;
        QScreen* screen = x.window.screen();
        const double logical = x.client()->logicalDpiX() / 25.4;
        // The ruler dialog: the bar measured 80 mm where 100 were meant.
        ScriptedMessageBoxes messages;
        {
            frmScreenRuler dialog(messages, screen);
            const int bar = dialog.barPixels();
            QCOMPARE(bar, qRound(100 * ScreenRuler::pixelsPerMm(screen)));
            dialog.txtMeasured->setText(QStringLiteral("８０"));
            dialog.cmdOK->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(*ScreenRuler::measuredPixelsPerMm(screen), bar / 80.0);
        }
        const double measured = *ScreenRuler::measuredPixelsPerMm(screen);
        x.item("mnuZoomRealSize")->trigger();
        QCOMPARE(x.client()->zoom(), measured / logical);
        x.window.resize(1600, 1400);
        x.window.ShowSide();
        const int width = frameWidth(x.client()->grab().toImage());
        // The front card's frame is 120 mm wide on the card.
        QVERIFY2(qAbs(width - 120 * measured) <= 3,
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(width).arg(120 * measured)));

        // Bad input is said and keeps nothing; 画面の値に戻す forgets the measure.
        frmScreenRuler again(messages, screen);
        again.txtMeasured->setText(QStringLiteral("abc"));
        again.cmdOK->click();
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown.first().text.startsWith(QStringLiteral("測った長さ: ")));
        QCOMPARE(again.result(), 0);
        QCOMPARE(*ScreenRuler::measuredPixelsPerMm(screen), measured);
        again.cmdReset->click();
        QVERIFY(!ScreenRuler::measuredPixelsPerMm(screen));
    }
};

QTEST_MAIN(tst_CardZoom)
#include "tst_CardZoom.moc"
