/*
 * Turns text into numbers and back without regard to the locale. Text passes a character filter
 * and then std::from_chars, and typed text is first brought to ASCII. Failure is an empty
 * optional, so callers word their own message.
 */
#include "document/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tavori {

namespace {

// The text as plain ASCII for std::from_chars: blanks around it dropped, a
// leading "+" dropped; empty when it holds anything a decimal number cannot.
std::optional<std::string> decimalChars(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    std::string s;
    s.reserve(size_t(t.size()));
    for (QChar c : t) {
        const char16_t u = c.unicode();
        // Also keeps out "inf" and "nan", which std::from_chars would accept.
        const bool allowed =
            (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E';
        if (!allowed)
            return std::nullopt;
        s.push_back(char(u));
    }
    // std::from_chars takes a leading minus but no plus. A lone "+" becomes empty here and is
    // refused below.
    if (s.front() == '+')
        s.erase(0, 1);
    if (s.empty())
        return std::nullopt;
    return s;
}

template <typename T> std::optional<T> parse(QStringView text)
{
    const std::optional<std::string> s = decimalChars(text);
    if (!s)
        return std::nullopt;
    const char* begin = s->data();
    const char* end = begin + s->size();
    T value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // The filter checks characters, not their order: "1.2.3" gets this far, but parsing stops
    // after "1.2", so ptr is not at the end.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseDecimal(QStringView text)
{
    return parse<double>(text);
}

std::optional<float> parseFloat32(QStringView text)
{
    return parse<float>(text);
}

std::optional<double> parseTypedNumber(QStringView text)
{
    QString ascii = text.toString().normalized(QString::NormalizationForm_KC);
    // NFKC turns the full-width minus into "-" but leaves U+2212 as it is.
    ascii.replace(QChar(0x2212), QLatin1Char('-'));
    return parseDecimal(ascii);
}

QString notANumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("数値が入っていません。");
    return QStringLiteral("「%1」は数値ではありません。").arg(text);
}

std::optional<qint16> roundToInt16(double value)
{
    // A NaN would pass the range check below, since both comparisons are false for it.
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // the default rounding mode: half to even
    // Tested after rounding: 32767.4 gives 32767 and fits, 32767.5 goes to the even 32768 and is
    // refused.
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(r);
}

std::optional<qint32> roundToInt32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(r);
}

std::optional<qint16> textToInt16(QStringView text)
{
    const std::optional<double> v = parseTypedNumber(text);
    if (!v)
        return std::nullopt;
    return roundToInt16(*v);
}

QString formatFloat32(float value)
{
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // Nine significant digits are enough to read back the same float32.
    if (ec != std::errc())
        return QString::number(double(value), 'g', 9);
    return QString::fromLatin1(buf, ptr - buf);
}

QString formatSingle(float value)
{
    // Seven digits hide the float32 error: 0.1f widens to 0.100000001…, shown as "0.1". Larger
    // values may be rounded or get an exponent, so the label file uses formatFloat32 instead.
    return QString::number(double(value), 'g', 7);
}

} // namespace tavori
