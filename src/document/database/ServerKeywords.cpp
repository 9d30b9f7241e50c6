/*
 * Collects keyword pairs and builds libpq's parallel pointer lists when they are first asked for.
 */
#include "document/database/ServerKeywords.h"

namespace tavori {

void ServerKeywords::add(const QByteArray& key, const QByteArray& value)
{
    m_keys.push_back(key);
    m_values.push_back(value);
    // Drops the built lists, so the next keys() or values() includes the new pair.
    m_keyPointers.clear();
    m_valuePointers.clear();
}

void ServerKeywords::seal()
{
    // A built list is never empty: even without pairs it holds the closing null.
    if (!m_keyPointers.empty())
        return;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        m_keyPointers.push_back(m_keys[i].constData());
        m_valuePointers.push_back(m_values[i].constData());
    }
    m_keyPointers.push_back(nullptr);
    m_valuePointers.push_back(nullptr);
}

const char* const* ServerKeywords::keys()
{
    seal();
    return m_keyPointers.data();
}

const char* const* ServerKeywords::values()
{
    seal();
    return m_valuePointers.data();
}

} // namespace tavori
