#pragma once

#include <QString>

class QPlainTextEdit;

namespace tavori {

// The program joins the lines of a text with CR LF; Qt's text boxes hold "\n".
// These move a text between the two forms at the edge of a multi-line box.
namespace TextBoxText {
QString get(const QPlainTextEdit* box); // lines joined by CR LF
void set(QPlainTextEdit* box, const QString& crlfText);
QString toBox(const QString& crlfText);  // CR LF (and lone CR) to "\n"
QString fromBox(const QString& boxText); // "\n" to CR LF
} // namespace TextBoxText

} // namespace tavori
