/*
 * Prepares search text for SQL LIKE and compares strings in memory. Folding touches only A-Z, so
 * "É" and "é" stay different.
 */
#include "document/database/SearchText.h"

#include <QList>

namespace tavori {

QString containsPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('%');
    for (const QChar c : text) {
        // The text 50%_a becomes %50\%\_a%.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

QString foldAscii(QString s)
{
    for (QChar& c : s) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return s;
}

bool containsText(const QString& field, const QString& text)
{
    return foldAscii(field).contains(foldAscii(text));
}

bool trigramsCanFind(const QString& text)
{
    // Counts code points, not UTF-16 units: two emoji are four units but two characters, too few.
    return QStringView(text).toUcs4().size() >= 3;
}

} // namespace tavori
