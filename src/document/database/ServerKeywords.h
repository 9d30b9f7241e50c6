#pragma once

#include <QByteArray>
#include <vector>

namespace tavori {

// The keywords of a connection to the database server, held as the client
// library's null-ended lists of keys and values ask for them.
class ServerKeywords
{
public:
    void add(const QByteArray& key, const QByteArray& value);
    // Both lists end in a null pointer and live as long as this object.
    const char* const* keys();
    const char* const* values();

private:
    void seal();

    std::vector<QByteArray> m_keys, m_values;
    std::vector<const char*> m_keyPointers, m_valuePointers;
};

} // namespace tavori
