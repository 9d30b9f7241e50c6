#pragma once

#include <QtGlobal>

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
} // namespace FormStyle

} // namespace tavori
