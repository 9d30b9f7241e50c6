#include "dialogs/frmRear.h"

#include "platform/FormStyle.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace tavori {

frmRear::frmRear(LabelDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    using namespace FormStyle;
    setUpForm(this, "frmRear", QStringLiteral("背表紙の設定"), 6630, 1695, Yellow);

    Label1 = addLabel(this, "Label1", QStringLiteral("ﾀｲﾄﾙ:"), {120, 120, 735, 255}, LightYellow);

    txtRear = addControl<QLineEdit>(this, "txtRear", {960, 120, 5535, 405});
    // The form's yellow would reach the boxes through the palette; they keep
    // the window background of the desktop.
    setBackColor(txtRear, SystemColors::WindowBackground);

    cmbSeal = addControl<QComboBox>(this, "cmbSeal", {1560, 600, 2295, 390});
    cmbSeal->setEditable(false);
    setBackColor(cmbSeal, SystemColors::WindowBackground);

    Label2 =
        addLabel(this, "Label2", QStringLiteral("CDｼｰﾙ数:"), {120, 720, 1215, 255}, LightYellow);

    cmdOK = addControl<QPushButton>(this, "cmdOK", QStringLiteral("了解"), {960, 1080, 2535, 495});
    setBackColor(cmdOK, SystemColors::WindowBackground);
    cmdOK->setDefault(true);

    cmdNG = addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {3960, 1080, 2535, 495});
    setBackColor(cmdNG, SystemColors::WindowBackground);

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
