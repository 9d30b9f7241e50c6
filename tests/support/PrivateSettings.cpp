/*
 * Redirects the user-scope settings path to a temporary folder and opens or clears the program's
 * settings there.
 */
#include "support/PrivateSettings.h"

#include "platform/ProgramSettings.h"

namespace tavori::test {

PrivateSettings::PrivateSettings()
{
    use();
}

void PrivateSettings::use() const
{
    // Process-wide, and it affects only QSettings objects created afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

QSettings PrivateSettings::program()
{
    return programSettings();
}

void PrivateSettings::clear()
{
    program().clear();
}

} // namespace tavori::test
