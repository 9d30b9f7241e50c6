#pragma once

#include <QString>

namespace tavori::test {

// Makes a directory the working directory for as long as it lives, then goes
// back to the one before.
class ScopedCurrentDir
{
public:
    explicit ScopedCurrentDir(const QString& dir);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

    // Whether the directory could be entered.
    bool entered() const { return m_entered; }
    QString before() const { return m_before; }

private:
    QString m_before;
    bool m_entered = false;
};

} // namespace tavori::test
