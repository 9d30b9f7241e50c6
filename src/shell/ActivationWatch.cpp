#include "shell/ActivationWatch.h"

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
}

ActivationWatch::Origin ActivationWatch::originOf(QWindow* window)
{
    if (!window)
        return Origin::Outside;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (w->windowHandle() != window)
            continue;
        if (qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w) ||
            qobject_cast<QColorDialog*>(w) || qobject_cast<QFontDialog*>(w) ||
            qobject_cast<QAbstractPrintDialog*>(w))
            return Origin::Message;
        return Origin::Form;
    }
    return Origin::Form;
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
