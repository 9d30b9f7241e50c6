/*
 * Turns a picture number into an icon by way of a name table and the built-in resources; picture()
 * goes through icon(), so both share one range check.
 */
#include "shell/ToolbarIcons.h"

namespace tavori::ImageList1 {

namespace {
// The designs in the order of their numbers.
const char* const kNames[Count] = {
    "front",  "back",  "load",          "save",        "font",     "title", "rear", "index",
    "layout", "print", "print-picture", "print-setup", "database", "help",  "quit",
};
} // namespace

QIcon icon(int number)
{
    if (number < 1 || number > Count)
        return {};
    // Numbers start at 1 and the table at 0: number 4 takes kNames[3], giving ":/toolbar/save.png"
    // and its "@2x" partner.
    const QString base = QStringLiteral(":/toolbar/") + QLatin1String(kNames[number - 1]);
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"), QSize(16, 16));
    icon.addFile(base + QStringLiteral("@2x.png"), QSize(32, 32));
    return icon;
}

QPixmap picture(int number)
{
    return icon(number).pixmap(QSize(16, 16), 1.0);
}

} // namespace tavori::ImageList1
