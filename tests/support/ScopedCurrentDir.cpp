/*
 * Switches the process-wide working directory and restores it on destruction.
 */
#include "support/ScopedCurrentDir.h"

#include <QDir>

namespace tavori::test {

// m_before is declared first, so it is read before setCurrent changes the directory. An empty dir
// changes nothing.
ScopedCurrentDir::ScopedCurrentDir(const QString& dir)
    : m_before(QDir::currentPath()), m_entered(!dir.isEmpty() && QDir::setCurrent(dir))
{
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    QDir::setCurrent(m_before);
}

} // namespace tavori::test
