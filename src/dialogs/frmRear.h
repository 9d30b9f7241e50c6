#pragma once

#include "document/LabelDocument.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavori {

// The spine title and the number of CD seals.
class frmRear : public QDialog
{
    Q_OBJECT
public:
    explicit frmRear(LabelDocument& doc, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtRear;
    QComboBox* cmbSeal;
    QLabel* Label2;
    QPushButton* cmdOK;
    QPushButton* cmdNG;

private:
    void Form_Load();
    void cmdOK_Click();

    LabelDocument& m_doc;
};

} // namespace tavori
