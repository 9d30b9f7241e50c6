#include "dialogs/IllustrationCommand.h"

#include "platform/MessageBoxes.h"
#include "render/PictureFile.h"
#include "render/PreviewPicture.h"

#include <QFileInfo>
#include <algorithm>

#include <exception>

namespace tavori {

void IllustrationCommand(CommonDialog& cmDialog, LabelDocument& doc, PreviewPicture& picture1,
                         MessageBoxes& messages)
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

    // A cancel clears FileName and ends at the empty name.
    try {
        cmDialog.setAction(CommonDialog::OpenFile);
    } catch (const std::exception&) {
        cmDialog.FileName.clear();
    }
    if (cmDialog.FileName.isEmpty())
        return;

    // A file that does not load is refused: the label keeps the picture that
    // the box still shows, so that the next save does not drop it.
    const QString chosen = cmDialog.FileName;
    if (!setIllustration(doc, picture1, chosen)) {
        cmDialog.FileName.clear();
        messages.show(
            QStringLiteral("挿絵を読み込めませんでした。今の挿絵はそのままです。\n\n%1\n%2")
                .arg(chosen, whyPictureCannotBeShown(chosen)),
            QString(), MsgIcon::Exclamation);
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
