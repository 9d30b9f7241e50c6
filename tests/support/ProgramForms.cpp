/*
 * Maps a form's name to a newly built dialog wired to this object's members. The caller owns each
 * dialog, and a second call with the same name builds another one. Callbacks a form requires are
 * filled with functions that do nothing.
 */
#include "support/ProgramForms.h"

#include "dialogs/frmCalibrate.h"
#include "dialogs/frmDataBase.h"
#include "dialogs/frmHyoujun.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmRear.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "shell/frmAbout.h"
#include "shell/frmFilesel.h"

namespace tavori::test {

// Names are compared exactly, case included.
std::unique_ptr<QDialog> ProgramForms::make(const QString& name)
{
    if (name == QLatin1String("frmTitle"))
        return std::make_unique<frmTitle>(doc, messages, choosers);
    // The callback leaves the text box it is given untouched.
    if (name == QLatin1String("frmSong"))
        return std::make_unique<frmSong>(doc, state, messages, choosers, [](QPlainTextEdit&) {});
    if (name == QLatin1String("frmHyoujun"))
        return std::make_unique<frmHyoujun>(doc, messages, choosers);
    if (name == QLatin1String("frmRear"))
        return std::make_unique<frmRear>(doc);
    if (name == QLatin1String("frmLayout"))
        return std::make_unique<frmLayout>(doc);
    if (name == QLatin1String("frmMusic"))
        return std::make_unique<frmMusic>(music);
    if (name == QLatin1String("frmCalibrate"))
        return std::make_unique<frmCalibrate>(messages, QStringLiteral("office"),
                                              [](const PrinterCalibration&) {});
    if (name == QLatin1String("frmDataBase"))
        return std::make_unique<frmDataBase>(doc, messages, [] {});
    // The form gets the address of index, which is valid only while this object lives, so destroy
    // the dialog first.
    if (name == QLatin1String("frmFilesel"))
        return std::make_unique<frmFilesel>(doc, state, messages, &index);
    if (name == QLatin1String("frmAbout"))
        return std::make_unique<frmAbout>();
    // Callers have to check for null before using the result, for instance after a misspelt name.
    return nullptr;
}

} // namespace tavori::test
