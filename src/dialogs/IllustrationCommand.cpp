#include "dialogs/IllustrationCommand.h"

#include "render/PreviewPicture.h"

#include <exception>

namespace tavori {

void IllustrationCommand(CommonDialog& cmDialog, LabelDocument& doc, PreviewPicture& picture1)
{
    cmDialog.DialogTitle = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込");
    // The bitmaps first, then every other picture type the program reads.
    cmDialog.Filter =
        QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP|"
                       "画像ﾌｧｲﾙ(*.BMP;*.PNG;*.JPG;*.JPEG;*.GIF)|*.BMP;*.PNG;*.JPG;*.JPEG;*.GIF");
    cmDialog.DefaultExt = QStringLiteral("BMP");
    cmDialog.CancelError = true;
    // FileName is left as the last use of the shared object left it, so the
    // dialog opens on that name.

    // A failure clears FileName and goes on with the next step: a cancel then
    // ends at the empty name, a file that does not load stores the empty name.
    try {
        cmDialog.setAction(CommonDialog::OpenFile);
    } catch (const std::exception&) {
        cmDialog.FileName.clear();
    }
    if (cmDialog.FileName.isEmpty())
        return;

    if (!setIllustration(doc, picture1, cmDialog.FileName)) {
        cmDialog.FileName.clear();
        doc.strPicture = cmDialog.FileName;
    }
}

bool setIllustration(LabelDocument& doc, PreviewPicture& picture1, const QString& path)
{
    if (!picture1.showFile(path))
        return false;
    doc.strPicture = path;
    return true;
}

} // namespace tavori
