/*
 * Turns the text of a settings box into a checked number, or refuses it. The read goes through
 * parsing, range and decimal places in that order, and the first test that fails supplies the one
 * message shown. Refusal is a separate step, so a dialog can send a problem it found itself down
 * the same path.
 */
#include "dialogs/NumberBox.h"

#include "document/Numbers.h"
#include "platform/MessageBoxes.h"

#include <QLineEdit>
#include <cmath>

namespace tavori::NumberBox {

namespace {
// Whether v is a whole number of 10^-decimals, allowing for binary fractions.
bool hasAtMostDecimals(double v, int decimals)
{
    // 1.25 with one decimal scales to 12.5, which is 0.5 from a whole number and fails; 1.1 with
    // two scales to almost exactly 110 and passes.
    const double scaled = v * std::pow(10.0, decimals);
    return std::abs(scaled - std::nearbyint(scaled)) < 1e-6;
}
} // namespace

std::optional<double> read(MessageBoxes& messages, QLineEdit* box, const QString& name, double min,
                           double max, int decimals)
{
    const QString text = box->text();
    const std::optional<double> value = parseTypedNumber(text);
    QString problem;
    if (!value)
        problem = notANumber(text);
    else if (*value < min || *value > max)
        problem = QStringLiteral("「%1」は範囲外です。%2から%3までの数値を入れてください。")
                      .arg(text, QString::number(min), QString::number(max));
    else if (!hasAtMostDecimals(*value, decimals))
        problem = decimals == 0
                      ? QStringLiteral("「%1」は細かすぎます。整数で入れてください。").arg(text)
                      : QStringLiteral("「%1」は細かすぎます。小数点以下%2桁までで入れてください。")
                            .arg(text)
                            .arg(decimals);
    if (problem.isEmpty())
        return *value + 0.0; // -0 shows and keeps as 0
    refuse(messages, box, name, problem);
    return std::nullopt;
}

void refuse(MessageBoxes& messages, QLineEdit* box, const QString& name, const QString& problem)
{
    messages.show(name + QStringLiteral(": ") + problem, QString(), MsgIcon::Exclamation,
                  MsgButtons::Ok);
    box->setFocus();
    box->selectAll();
}

} // namespace tavori::NumberBox
