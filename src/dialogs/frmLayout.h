#pragma once

#include "document/LabelDocument.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavori {

// The order of title, index and illustration on both cards.
class frmLayout : public QDialog
{
    Q_OBJECT
public:
    explicit frmLayout(LabelDocument& doc, QWidget* parent = nullptr);

    QLabel* Label1;
    QRadioButton* optlay1;
    QRadioButton* optlay2;
    QRadioButton* optlay3;
    QPushButton* cmdOK;
    QPushButton* cmdNG;

private:
    void Form_Load();
    void cmdOK_Click();

    LabelDocument& m_doc;
    QButtonGroup* m_group;
};

} // namespace tavori
