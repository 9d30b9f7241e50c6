#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace tavori {

// Number conversions of the program: where a real number becomes a whole one it
// is rounded to the nearest, a half going to the even neighbour.

// Reads a decimal number: optional blanks, sign, digits with an optional "."
// (".5" and "0.5" both read), an optional exponent, optional blanks.
std::optional<double> parseDecimal(QStringView text);

// The same decimal forms read straight into a float32 (no detour through a
// double, which could round twice); empty when not a number or beyond float32.
std::optional<float> parseFloat32(QStringView text);

// A number as typed into a box of a dialog: an input method's full-width
// digits, signs, point and blanks ("１２．５", "－１") read like their ASCII
// forms, and so does the minus sign U+2212.
std::optional<double> parseTypedNumber(QStringView text);

// What a message says of a text that is no number: "「abc」は数値ではありません。",
// or for an empty or blank text that no number is there.
QString notANumber(const QString& text);

// Rounds half to even; empty when the result lies outside int16.
std::optional<qint16> roundToInt16(double value);

// Rounds half to even; empty when the result lies outside int32.
std::optional<qint32> roundToInt32(double value);

// Text typed into a box converted to int16 as the dialogs do it.
std::optional<qint16> textToInt16(QStringView text);

// The shortest decimal form that reads back as the same float32, with "." as
// the decimal point and no point when whole ("0", "15", "2.5", "0.1").
QString formatFloat32(float value);

// A float32 as the dialogs show it: at most 7 significant digits ("2.5", "0").
QString formatSingle(float value);

} // namespace tavori
