#include "dialogs/frmLayout.h"

#include "platform/FormStyle.h"
#include "platform/SystemColors.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tavori {

namespace {
template <typename T> T* control(QWidget* form, const char* name, const QString& caption)
{
    T* c = new T(form);
    c->setObjectName(QLatin1String(name));
    c->setText(caption);
    return c;
}
} // namespace

frmLayout::frmLayout(LabelDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmLayout"));
    setWindowTitle(QStringLiteral("ﾚｲｱｳﾄの設定"));
    FormStyle::setClientTwips(this, 5865, 2565);
    FormStyle::setBackColor(this, FormStyle::Yellow);

    Label1 = control<QLabel>(this, "Label1", QStringLiteral("ﾚｲｱｳﾄ:"));
    FormStyle::placeTwips(Label1, 120, 120, 975, 255);

    optlay1 = control<QRadioButton>(this, "optlay1",
                                    QStringLiteral("ﾚｲｱｳﾄ1(上：ﾀｲﾄﾙ、中：ｲﾝﾃﾞｯｸｽ、下：挿絵)"));
    FormStyle::placeTwips(optlay1, 120, 480, 5655, 270);
    optlay2 = control<QRadioButton>(this, "optlay2",
                                    QStringLiteral("ﾚｲｱｳﾄ2(上：ﾀｲﾄﾙ、中：挿絵、下：ｲﾝﾃﾞｯｸｽ)"));
    FormStyle::placeTwips(optlay2, 120, 960, 5655, 270);
    optlay3 = control<QRadioButton>(this, "optlay3",
                                    QStringLiteral("ﾚｲｱｳﾄ3(上：挿絵、中：ｲﾝﾃﾞｯｸｽ、下：ﾀｲﾄﾙ)"));
    FormStyle::placeTwips(optlay3, 120, 1440, 5655, 270);
    // One exclusive group; it starts with no option selected until the load picks one.
    m_group = new QButtonGroup(this);
    for (QRadioButton* opt : {optlay1, optlay2, optlay3}) {
        FormStyle::setBackColor(opt, SystemColors::WindowBackground);
        m_group->addButton(opt);
    }

    cmdOK = control<QPushButton>(this, "cmdOK", QStringLiteral("了解"));
    FormStyle::placeTwips(cmdOK, 120, 1920, 2655, 495);
    FormStyle::setBackColor(cmdOK, SystemColors::WindowBackground);
    cmdOK->setDefault(true);

    cmdNG = control<QPushButton>(this, "cmdNG", QStringLiteral("取消"));
    FormStyle::placeTwips(cmdNG, 3000, 1920, 2775, 495);
    FormStyle::setBackColor(cmdNG, SystemColors::WindowBackground);

    connect(cmdOK, &QPushButton::clicked, this, &frmLayout::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void frmLayout::Form_Load()
{
    if (m_doc.intLayout == 1)
        optlay1->setChecked(true);
    if (m_doc.intLayout == 2)
        optlay2->setChecked(true);
    if (m_doc.intLayout == 3)
        optlay3->setChecked(true);
}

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
