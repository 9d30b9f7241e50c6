/*
 * Offers the three orders of title, index and illustration and stores the one chosen as 1, 2 or 3
 * in the document's intLayout. The constructor builds the controls and then calls Form_Load to
 * show the stored value. The document is written only in cmdOK_Click, so cancelling leaves it as
 * it was.
 */
#include "dialogs/frmLayout.h"

#include "platform/FormStyle.h"
#include "platform/SystemColors.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tavori {

frmLayout::frmLayout(LabelDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    using namespace FormStyle;
    setUpForm(this, "frmLayout", QStringLiteral("ﾚｲｱｳﾄの設定"), 5865, 2565, Yellow);

    Label1 = addLabel(this, "Label1", QStringLiteral("ﾚｲｱｳﾄ:"), {120, 120, 975, 255}, std::nullopt);

    optlay1 = addControl<QRadioButton>(this, "optlay1",
                                       QStringLiteral("ﾚｲｱｳﾄ1(上：ﾀｲﾄﾙ、中：ｲﾝﾃﾞｯｸｽ、下：挿絵)"),
                                       {120, 480, 5655, 270});
    optlay2 = addControl<QRadioButton>(this, "optlay2",
                                       QStringLiteral("ﾚｲｱｳﾄ2(上：ﾀｲﾄﾙ、中：挿絵、下：ｲﾝﾃﾞｯｸｽ)"),
                                       {120, 960, 5655, 270});
    optlay3 = addControl<QRadioButton>(this, "optlay3",
                                       QStringLiteral("ﾚｲｱｳﾄ3(上：挿絵、中：ｲﾝﾃﾞｯｸｽ、下：ﾀｲﾄﾙ)"),
                                       {120, 1440, 5655, 270});
    // One exclusive group; it starts with no option selected until the load picks one.
    m_group = new QButtonGroup(this);
    for (QRadioButton* opt : {optlay1, optlay2, optlay3}) {
        setBackColor(opt, SystemColors::WindowBackground);
        m_group->addButton(opt);
    }

    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {120, 1920, 2655, 495});
    setBackColor(cmdOK, SystemColors::WindowBackground);
    // Makes Enter confirm the dialog.
    cmdOK->setDefault(true);

    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {3000, 1920, 2775, 495});
    setBackColor(cmdNG, SystemColors::WindowBackground);

    connect(cmdOK, &QPushButton::clicked, this, &frmLayout::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last, since it checks one of the option buttons created above.
    Form_Load();
}

// A stored value other than 1, 2 or 3 matches no test and leaves the group without a selection.
void frmLayout::Form_Load()
{
    if (m_doc.intLayout == 1)
        optlay1->setChecked(true);
    if (m_doc.intLayout == 2)
        optlay2->setChecked(true);
    if (m_doc.intLayout == 3)
        optlay3->setChecked(true);
}

// The group is exclusive, so at most one test succeeds. With nothing selected the stored value
// stays: a document holding 7 still holds 7 after OK.
void frmLayout::cmdOK_Click()
{
    if (optlay1->isChecked())
        m_doc.intLayout = 1;
    if (optlay2->isChecked())
        m_doc.intLayout = 2;
    if (optlay3->isChecked())
        m_doc.intLayout = 3;
    accept();
}

} // namespace tavori
