#pragma once

#include "document/LabelDocument.h"
#include "platform/CommonDialog.h"

namespace tavori {

class MessageBoxes;
class PreviewPicture;

// Chooses the illustration through the main window's shared common dialog
// object: the picture shows in picture1 at once and its path goes into
// strPicture. A cancel changes nothing but the dialog's file name, which it
// clears; a file that does not load leaves strPicture and picture1 as they
// were and says why it was refused.
void IllustrationCommand(CommonDialog& cmDialog, LabelDocument& doc, PreviewPicture& picture1,
                         MessageBoxes& messages);

// Shows the picture file in picture1 and stores its path in strPicture. A file
// that does not load as a picture changes neither and gives false.
bool setIllustration(LabelDocument& doc, PreviewPicture& picture1, const QString& path);

} // namespace tavori
