#include "dialogs/frmRear.h"

#include "platform/FormStyle.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace tavori {

namespace {
template <typename T> T* control(QWidget* form, const char* name)
{
    T* c = new T(form);
    c->setObjectName(QLatin1String(name));
    return c;
}
} // namespace

frmRear::frmRear(LabelDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmRear"));
    setWindowTitle(QStringLiteral("背表紙の設定"));
    FormStyle::setClientTwips(this, 6630, 1695);
    FormStyle::setBackColor(this, FormStyle::Yellow);

    Label1 = control<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("ﾀｲﾄﾙ:"));
    FormStyle::placeTwips(Label1, 120, 120, 735, 255);
    FormStyle::setBackColor(Label1, FormStyle::LightYellow);

    txtRear = control<QLineEdit>(this, "txtRear");
    FormStyle::placeTwips(txtRear, 960, 120, 5535, 405);
    // The form's yellow would reach the boxes through the palette; they keep
    // the window background of the desktop.
    FormStyle::setBackColor(txtRear, SystemColors::WindowBackground);

    cmbSeal = control<QComboBox>(this, "cmbSeal");
    cmbSeal->setEditable(false);
    FormStyle::placeTwips(cmbSeal, 1560, 600, 2295, 390);
    FormStyle::setBackColor(cmbSeal, SystemColors::WindowBackground);

    Label2 = control<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("CDｼｰﾙ数:"));
    FormStyle::placeTwips(Label2, 120, 720, 1215, 255);
    FormStyle::setBackColor(Label2, FormStyle::LightYellow);

    cmdOK = control<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("了解"));
    FormStyle::placeTwips(cmdOK, 960, 1080, 2535, 495);
    FormStyle::setBackColor(cmdOK, SystemColors::WindowBackground);
    cmdOK->setDefault(true);

    cmdNG = control<QPushButton>(this, "cmdNG");
    cmdNG->setText(QStringLiteral("取消"));
    FormStyle::placeTwips(cmdNG, 3960, 1080, 2535, 495);
    FormStyle::setBackColor(cmdNG, SystemColors::WindowBackground);

    connect(cmdOK, &QPushButton::clicked, this, &frmRear::cmdOK_Click);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void frmRear::Form_Load()
{
    txtRear->setText(m_doc.strRear);
    cmbSeal->addItem(QStringLiteral("無し"));
    cmbSeal->addItem(QStringLiteral("１枚"));
    cmbSeal->addItem(QStringLiteral("２枚"));
    // A count the list has no entry for selects nothing (index -1).
    cmbSeal->setCurrentIndex(
        m_doc.intSealCount >= 0 && m_doc.intSealCount < cmbSeal->count() ? m_doc.intSealCount : -1);
}

void frmRear::cmdOK_Click()
{
    // The box is single-line, but a paste or a stored title can bring line
    // breaks into it; the spine strip holds one line, so each becomes a space.
    QString text = txtRear->text();
    text.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral(" "));
    m_doc.strRear = text;
    // With no entry selected the stored count stays: -1 is no seal count.
    if (cmbSeal->currentIndex() >= 0)
        m_doc.intSealCount = qint16(cmbSeal->currentIndex());
    accept();
}

} // namespace tavori
