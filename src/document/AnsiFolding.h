#pragma once

#include <QList>
#include <QString>

namespace tavori {

// Characters that code page 932, and so the label file, cannot hold.
namespace AnsiFolding {

struct Span
{
    qsizetype position;
    qsizetype length; // 2 for a character outside the basic plane
};

// Where the characters are that the label file could not hold.
QList<Span> unencodable(const QString& text);

// The text with each such character replaced by its nearest form the code
// page holds: "é" → "e", "ß" → "ss", "™" → "TM", a combining mark dropped,
// and "?" where there is none (an emoji).
QString nearestForm(const QString& text);

} // namespace AnsiFolding

} // namespace tavori
