#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace tavori::test {

// The program's settings file in a folder of the test's own, never the
// user's. A test class holds one; its init() clears the file so that each
// case starts with nothing kept.
class PrivateSettings
{
public:
    PrivateSettings();

    // Whether the folder was made.
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // Points the program's settings at the folder again, after a case that
    // pointed them elsewhere.
    void use() const;
    // The settings file as the program opens it.
    static QSettings program();
    // Forgets everything kept.
    static void clear();

private:
    QTemporaryDir m_dir;
};

} // namespace tavori::test
