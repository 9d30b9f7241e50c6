#include "shell/ActivationWatch.h"

#include "shell/HelpWindow.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace tavori {

ActivationWatch::ActivationWatch(QWidget* window, std::function<void()> activated)
    : QObject(window), m_window(window), m_activated(std::move(activated))
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::focusWindowChanged);
    qApp->installEventFilter(this);
}

ActivationWatch::Origin ActivationWatch::originOf(const QWidget* w)
{
    // The help viewer stands for a program of its own: coming back from it is
    // coming back from another program.
    if (qobject_cast<const HelpWindow*>(w))
        return Origin::Outside;
    if (qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w) ||
        qobject_cast<const QColorDialog*>(w) || qobject_cast<const QFontDialog*>(w) ||
        qobject_cast<const QAbstractPrintDialog*>(w))
        return Origin::Message;
    return Origin::Form;
}

ActivationWatch::Origin ActivationWatch::originOf(QWindow* window)
{
    if (!window)
        return Origin::Outside;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (w->windowHandle() == window)
            return originOf(w);
    }
    return Origin::Form;
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w == m_window || !w->isWindow() || !m_window->isVisible())
        return false;
    const Qt::WindowType type = w->windowType();
    if ((type != Qt::Dialog && type != Qt::Window) || originOf(w) != Origin::Form)
        return false;
    // Closing a dialog opened from another dialog goes back to that one.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != w && modal != m_window)
        return false;
    m_from = Origin::Outside;
    m_activated();
    return false;
}

void ActivationWatch::focusWindowChanged(QWindow* now)
{
    if (now && now->type() == Qt::Popup)
        return; // menus and drop-down lists open and close within the window
    if (now && m_window->windowHandle() == now) {
        const bool redraw = m_from == Origin::Form;
        // Decided before the redraw, so that a message box it shows starts afresh.
        m_from = Origin::Outside;
        if (redraw)
            m_activated();
        return;
    }
    // The origin is judged now, while the window still exists: a dialog is
    // often gone by the time the activation comes back.
    m_from = originOf(now);
}

} // namespace tavori
