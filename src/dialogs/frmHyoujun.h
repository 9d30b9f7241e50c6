#pragma once

#include "dialogs/TextStyleDialog.h"

class QComboBox;

namespace tavori {

// The standard text and border dialog: the style of the spine title and the
// line style of the frame lines.
class frmHyoujun : public TextStyleDialog
{
    Q_OBJECT
public:
    frmHyoujun(LabelDocument& doc, MessageBoxes& messages, CommonDialogBackend& choosers,
               QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmbWaku = nullptr;

protected:
    void storeOwnFields() override;
};

} // namespace tavori
