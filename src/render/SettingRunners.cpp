/*
 * Runs a draw's settings one after another in list order. Both loops go to the end whatever a
 * setting returns, and differ only in what a false result causes.
 */
#include "render/SettingRunners.h"

#include "document/LabelDocument.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"

namespace tavori {

void runWithFontFallback(const Settings& settings, LabelDocument& doc, MessageBoxes& messages)
{
    for (const Setting& setting : settings) {
        if (setting())
            continue;
        // Shown once per failure, so two failing settings bring two messages.
        messages.show(
            QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。"),
            QStringLiteral("Font Error"), MsgIcon::None, MsgButtons::Ok);
        doc.strStdFont = FontCatalog::defaultFontName();
    }
}

void runSkippingFailures(const Settings& settings)
{
    for (const Setting& setting : settings)
        setting();
}

} // namespace tavori
