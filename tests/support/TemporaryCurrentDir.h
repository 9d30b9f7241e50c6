#pragma once

#include "support/ScopedCurrentDir.h"

#include <QTemporaryDir>

namespace tavori::test {

// An empty directory of its own as the working directory; on destruction the
// working directory before comes back and the directory is removed. A test
// class whose every case wants one holds a std::optional of it: init()
// emplaces it, cleanup() resets it.
class TemporaryCurrentDir
{
public:
    TemporaryCurrentDir();

    // Whether the directory was made and entered.
    bool isValid() const { return m_dir.isValid() && m_enter.entered(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    ScopedCurrentDir m_enter; // leaves before m_dir is removed
};

} // namespace tavori::test
