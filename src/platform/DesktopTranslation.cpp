/*
 * Loads Qt's own Japanese texts and installs them on the application once; a failed load is not
 * remembered, so a later call tries again.
 */
#include "platform/DesktopTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavori {

bool installDesktopTranslation()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // QTranslator tries qtbase_ja_JP first, then shorter names such as qtbase_ja.
    if (!t->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

} // namespace tavori
