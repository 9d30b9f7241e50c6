#include "support/PrivateSettings.h"

namespace tavori::test {

PrivateSettings::PrivateSettings()
{
    use();
}

void PrivateSettings::use() const
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

QSettings PrivateSettings::program()
{
    return QSettings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"));
}

void PrivateSettings::clear()
{
    program().clear();
}

} // namespace tavori::test
