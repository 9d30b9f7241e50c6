#include "platform/FormStyle.h"

#include "platform/FontCatalog.h"
#include "platform/Metrics.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace tavori::FormStyle {

void setClientTwips(QWidget* form, int width, int height)
{
    form->setFixedSize(Metrics::twipsSize(width, height));
}

void placeTwips(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(Metrics::twipsRect(left, top, width, height));
}

namespace {
const char* const kClassicScheme = "tavoriClassicScheme";

// A form of a fixed colour keeps the classic scheme for its system colours: the
// desktop's dark scheme would put white text on its yellow.
QColor resolveFor(const QWidget* widget, qint32 color)
{
    if (widget->window()->property(kClassicScheme).toBool())
        return SystemColors::classic(color);
    return SystemColors::resolve(color);
}
} // namespace

void setBackColor(QWidget* widget, qint32 color)
{
    QPalette p = widget->palette();
    const QColor c = resolveFor(widget, color);
    p.setColor(QPalette::Window, c);
    // A form's colour is its own: the text boxes, lists and buttons on it keep
    // theirs, as they would on the desktop the design comes from.
    if (!widget->isWindow()) {
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Button, c);
    }
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void setForeColor(QWidget* widget, qint32 color)
{
    QPalette p = widget->palette();
    const QColor c = resolveFor(widget, color);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget->setPalette(p);
}

namespace {
const char* const kEnterGoesToForm = "tavoriEnterGoesToForm";

// One watcher for the whole program: key presses go to the focused control
// first, so the form itself never sees what a check box takes.
class EnterKeyWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (!qobject_cast<QCheckBox*>(watched) && !qobject_cast<QRadioButton*>(watched))
            return false;
        auto* control = static_cast<QWidget*>(watched);
        QWidget* parent = control->parentWidget();
        if (!parent || !control->window()->property(kEnterGoesToForm).toBool())
            return false;
        // What the control would do under the plain style: not take the key,
        // so that it travels on to the form.
        QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                         key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(parent, &passed);
        return true;
    }
};
} // namespace

void enterGoesToForm(QWidget* form)
{
    form->setProperty(kEnterGoesToForm, true);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->property(kEnterGoesToForm).toBool()) {
        app->setProperty(kEnterGoesToForm, true);
        app->installEventFilter(new EnterKeyWatch(app));
    }
}

void setUpForm(QWidget* form, const char* name, const QString& caption, int width, int height,
               std::optional<qint32> backColor)
{
    form->setObjectName(QLatin1String(name));
    enterGoesToForm(form);
    form->setWindowTitle(caption);
    form->setFont(FontCatalog::font(FontCatalog::defaultFontName(), 9, false, false));
    setClientTwips(form, width, height);
    // Every form that holds input follows the same rule for Escape.
    if (auto* dialog = qobject_cast<QDialog*>(form))
        withoutCancelKey(dialog);
    if (backColor) {
        // The controls made on the form afterwards take this palette too.
        form->setProperty(kClassicScheme, true);
        form->setPalette(SystemColors::classicPalette());
        setBackColor(form, *backColor);
    }
}

namespace {
class NoCancelKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key no control took reaches the dialog itself, which would
        // reject on Escape.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void withoutCancelKey(QDialog* form)
{
    form->installEventFilter(new NoCancelKey(form));
}

QLabel* addLabel(QWidget* form, const char* name, const QString& caption, const QRect& twips,
                 std::optional<qint32> backColor)
{
    auto* label = addControl<QLabel>(form, name, caption, twips);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (backColor)
        setBackColor(label, *backColor);
    return label;
}

} // namespace tavori::FormStyle
