#pragma once

#include "document/LabelDocument.h"
#include "platform/CommonDialog.h"

namespace tavori {

class PreviewPicture;

// Chooses the illustration through the main window's shared common dialog
// object: the picture shows in picture1 at once and its path goes into
// strPicture. A cancel changes nothing but the dialog's file name, which it
// clears; a file that does not load leaves an empty strPicture and picture1 as
// it was, without a message.
void IllustrationCommand(CommonDialog& cmDialog, LabelDocument& doc, PreviewPicture& picture1);

// Shows the picture file in picture1 and stores its path in strPicture. A file
// that does not load as a picture changes neither and gives false.
bool setIllustration(LabelDocument& doc, PreviewPicture& picture1, const QString& path);

} // namespace tavori
