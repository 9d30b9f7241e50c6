#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavori {

void placeBeside(QWidget& window, const QWidget& main)
{
    QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QRect mainFrame = main.frameGeometry();
    // The window's own frame is not known before it is shown; the desktop
    // gives it the frame it gave the main window.
    const QRect mainClient = main.geometry();
    const QMargins frame(mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
                         mainFrame.right() - mainClient.right(),
                         mainFrame.bottom() - mainClient.bottom());

    QSize size = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    size = size.boundedTo(avail.size().shrunkBy(frame)).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);

    // A window that can be narrowed rather gives up some width than covers
    // the card and the toolbar, as long as it keeps half of its width.
    const int roomRight = avail.right() - mainFrame.right() - frame.left() - frame.right();
    if (size.width() > roomRight && roomRight >= size.width() / 2 &&
        roomRight >= window.minimumSizeHint().width() && roomRight >= window.minimumWidth()) {
        size.setWidth(roomRight);
        window.resize(size);
    }

    QRect outer(QPoint(mainFrame.right() + 1, mainFrame.top()), size.grownBy(frame));
    if (outer.right() > avail.right())
        outer.moveRight(avail.right());
    if (outer.bottom() > avail.bottom())
        outer.moveBottom(avail.bottom());
    if (outer.left() < avail.left())
        outer.moveLeft(avail.left());
    if (outer.top() < avail.top())
        outer.moveTop(avail.top());
    // A top-level window's position is that of its frame.
    window.move(outer.topLeft());
}

void bringForward(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace tavori
