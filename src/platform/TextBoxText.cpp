/*
 * Converts line ends by replacement on a copy, so the caller's string stays as it was; get and set
 * apply the same two conversions to a box's plain text.
 */
#include "platform/TextBoxText.h"

#include <QPlainTextEdit>

namespace tavori::TextBoxText {

QString toBox(const QString& crlfText)
{
    QString t = crlfText;
    // The pair goes first: were lone CRs replaced before it, "a\r\nb" would come out with two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString fromBox(const QString& boxText)
{
    QString t = boxText;
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString get(const QPlainTextEdit* box)
{
    return fromBox(box->toPlainText());
}

void set(QPlainTextEdit* box, const QString& crlfText)
{
    box->setPlainText(toBox(crlfText));
}

} // namespace tavori::TextBoxText
