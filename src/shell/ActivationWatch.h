#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

namespace tavori {

// Tells when the main window is activated in the program's sense: when the
// activation comes back to it from a window of the program (a dialog that
// closed, the database dialog). Coming back from a message box, from a chooser
// of the desktop or from another program does not count, so a message that a
// redraw shows cannot bring on another redraw. (The first show is the
// window's own business: it draws then whether or not the desktop gives it
// the focus.)
class ActivationWatch : public QObject
{
    Q_OBJECT
public:
    ActivationWatch(QWidget* window, std::function<void()> activated);

    enum class Origin
    {
        Outside, // no window of the program: the user was in another program
        Form,    // a dialog or window of the program
        Message, // a message box or a chooser of the desktop
    };
    // What kind of window the focus is on (null: another program).
    static Origin originOf(QWindow* window);
    static Origin originOf(const QWidget* window);

    // Follows the focus window of the application; when it comes to the watched
    // window, decides from where it came.
    void focusWindowChanged(QWindow* now);

protected:
    // A form of the program that closes hands the activation back to the
    // window without waiting for the desktop, which may not give the focus
    // back at all; the focus that follows then counts no more.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_activated;
    Origin m_from = Origin::Outside;
};

} // namespace tavori
