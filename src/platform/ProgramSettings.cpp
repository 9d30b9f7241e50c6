/*
 * Builds a new QSettings on each call under the same fixed names.
 */
#include "platform/ProgramSettings.h"

namespace tavori {

QSettings programSettings()
{
    return QSettings(QStringLiteral("TAVORI"), QStringLiteral("TAVORI"));
}

} // namespace tavori
