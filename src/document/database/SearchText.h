#pragma once

#include <QString>

namespace tavori {

// Where a search looks: the title alone, or the title and the index.
enum class SearchFields
{
    Title,
    TitleOrIndex
};

// The LIKE pattern, with "\" as its escape character, that matches every text
// containing text: "%" and "_" in it match only themselves.
QString containsPattern(const QString& text);

// Whether field contains text under the search's rules (A-Z and a-z alike).
bool containsText(const QString& field, const QString& text);

// text with its letters A-Z made a-z, every other character as it is.
QString foldAscii(QString text);

// Whether a trigram index can find text: three characters or more.
bool trigramsCanFind(const QString& text);

} // namespace tavori
