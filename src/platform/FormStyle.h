#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <optional>

class QDialog;
class QLabel;
class QWidget;

namespace tavori {

// Places and colours the controls of a form as its design gives them: places in
// twips, colours as 0x00BBGGRR or system colour values.
namespace FormStyle {
constexpr qint32 Yellow = 0x0000FFFF;
constexpr qint32 LightYellow = 0x0080FFFF;
constexpr qint32 LightGreen = 0x0080FF80;

// Sets the client size of a form given in twips.
void setClientTwips(QWidget* form, int width, int height);
// Puts a control at left, top, width, height in twips.
void placeTwips(QWidget* control, int left, int top, int width, int height);
// Background colour of a form or control (filled, also for labels).
void setBackColor(QWidget* widget, qint32 color);
// Text colour of a control.
void setForeColor(QWidget* widget, qint32 color);

// Names a form and gives it its caption, its client size in twips, its back
// colour (none: the desktop's) and the desktop's 9 point Japanese UI face that
// its captions were laid out for. A form with a back colour of its own takes
// the classic light scheme for everything on it, system colours included,
// whatever the desktop's scheme: text that suits a dark desktop would be
// unreadable on the form's fixed colour. A dialog gets no cancel key.
void setUpForm(QWidget* form, const char* name, const QString& caption, int width, int height,
               std::optional<qint32> backColor);

// Enter in the form reaches the form, whatever the desktop theme: a check box
// or an option with the focus lets it pass, as it does under the plain style,
// so that the default button runs (a theme whose button keys include Enter
// would tick the box or pick the option instead). setUpForm does this for
// every form it sets up.
void enterGoesToForm(QWidget* form);

// The form has no cancel key: Escape does nothing in it (people press it all
// the time to undo an input method's conversion, and it would throw away what
// was typed). Its close box still cancels. setUpForm does this for every
// dialog it sets up.
void withoutCancelKey(QDialog* form);

// A control of a form, named as the design names it and placed at twips
// (left, top, width, height).
template <typename T> T* addControl(QWidget* form, const char* name, const QRect& twips)
{
    T* control = new T(form);
    control->setObjectName(QLatin1String(name));
    placeTwips(control, twips.x(), twips.y(), twips.width(), twips.height());
    return control;
}
// The same with its caption: a label, a button, a check box or an option.
template <typename T>
T* addControl(QWidget* form, const char* name, const QString& caption, const QRect& twips)
{
    T* control = addControl<T>(form, name, twips);
    control->setText(caption);
    return control;
}

// A label of a form: its caption from the top-left corner, on backColor, or
// on the form's own colour without one.
QLabel* addLabel(QWidget* form, const char* name, const QString& caption, const QRect& twips,
                 std::optional<qint32> backColor);
} // namespace FormStyle

} // namespace tavori
