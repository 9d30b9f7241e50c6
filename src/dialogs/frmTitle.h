#pragma once

#include "dialogs/TextStyleDialog.h"

namespace tavori {

// The title settings dialog: the title text, its style, colours, alignment and
// offset from the top of its band.
class frmTitle : public TextStyleDialog
{
    Q_OBJECT
public:
    frmTitle(LabelDocument& doc, MessageBoxes& messages, CommonDialogBackend& choosers,
             QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtTitle = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtTPos = nullptr;

    static QString offsetBoxName();

protected:
    bool readOwnBoxes() override;
    void storeOwnFields() override;

private:
    float m_titlePos = 0;
};

} // namespace tavori
