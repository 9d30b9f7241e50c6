#include "platform/FormStyle.h"

#include "platform/FontCatalog.h"
#include "platform/Metrics.h"
#include "platform/SystemColors.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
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

void setBackColor(QWidget* widget, qint32 color)
{
    QPalette p = widget->palette();
    const QColor c = SystemColors::resolve(color);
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
    const QColor c = SystemColors::resolve(color);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget->setPalette(p);
}

void setUpForm(QWidget* form, const char* name, const QString& caption, int width, int height,
               std::optional<qint32> backColor)
{
    form->setObjectName(QLatin1String(name));
    form->setWindowTitle(caption);
    form->setFont(FontCatalog::font(FontCatalog::defaultFontName(), 9, false, false));
    setClientTwips(form, width, height);
    if (backColor)
        setBackColor(form, *backColor);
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
