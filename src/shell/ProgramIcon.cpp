#include "shell/ProgramIcon.h"

namespace tavori {

QIcon builtInProgramIcon()
{
    // The desktop entry's SVG design, drawn at the theme's sizes when building.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/program/%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon themedProgramIcon()
{
    return QIcon::fromTheme(QStringLiteral(TAVORI_APP_ID));
}

QIcon programIcon()
{
    return QIcon::fromTheme(QStringLiteral(TAVORI_APP_ID), builtInProgramIcon());
}

} // namespace tavori
