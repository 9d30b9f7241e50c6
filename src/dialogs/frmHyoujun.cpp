/*
 * Lets the user set the standard text style and the line style of the frames. TextStyleDialog does
 * the work on the text style through the document members listed in kStdFields, while this class
 * lays out the controls and handles the border list itself. The constructor creates the controls,
 * connects them and then loads the values; storeOwnFields is the way back for the border style.
 */
#include "dialogs/frmHyoujun.h"

#include "dialogs/TextStyleSample.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QPushButton>

namespace tavori {

namespace {
// Pointers to the document members this dialog edits, in the order of TextStyleFields. A null
// stands where no member is given.
const TextStyleFields kStdFields{
    nullptr,
    &LabelDocument::strStdFont,
    &LabelDocument::intStdSize,
    &LabelDocument::intStdBold,
    &LabelDocument::intStdItalic,
    &LabelDocument::lngStdColor,
    nullptr,
    1,
    nullptr,
};
} // namespace

frmHyoujun::frmHyoujun(LabelDocument& doc, MessageBoxes& messages, CommonDialogBackend& choosers,
                       QWidget* parent)
    : TextStyleDialog(doc, messages, choosers, kStdFields, "frmHyoujun",
                      QStringLiteral("標準文字と枠線の設定"), 5805, 2685, parent)
{
    cmdOK = addButton("cmdOK", QStringLiteral("了解"), {4080, 120, 1575, 495});
    Label1 = addLabel("Label1", QStringLiteral("ﾌｫﾝﾄ:"), {120, 240, 732, 252});
    txtFont = addTextBox("txtFont", {840, 240, 3135, 405});
    chkBold = addCheckBox("chkBold", QStringLiteral("ﾎﾞｰﾙﾄﾞ体"), {2160, 720, 1815, 270});
    cmdModify = addButton("cmdModify", QStringLiteral("字変更"), {4080, 720, 1575, 495});
    Label2 = addLabel("Label2", QStringLiteral("ｻｲｽﾞ:"), {120, 840, 612, 252});
    txtSize = addTextBox("txtSize", {840, 840, 1215, 405});
    chkItalic = addCheckBox("chkItalic", QStringLiteral("ｲﾀﾘｯｸ体"), {2160, 1080, 1815, 270});
    cmdColor = addButton("cmdColor", QStringLiteral("色変更"), {4080, 1320, 1575, 495});
    Label3 = addLabel("Label3", QStringLiteral("枠線:"), {120, 1440, 615, 255}, FormStyle::Yellow);
    cmbWaku = FormStyle::addControl<QComboBox>(this, "cmbWaku", {840, 1440, 3015, 390});
    // Only the list's entries can be chosen: a typed text would store no style.
    cmbWaku->setEditable(false);
    FormStyle::setBackColor(cmbWaku, SystemColors::WindowBackground);
    lblSample = addSample({840, 2040, 3135, 495});
    cmdNG = addButton("cmdNG", QStringLiteral("取消"), {4080, 2040, 1575, 495});
    connectCommands();
    // Enter runs OK unless the focus is on another button, which Enter then presses.
    for (QPushButton* b : {cmdModify, cmdColor, cmdNG})
        b->setAutoDefault(true);
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);

    // The steps are in a fixed order: the second checks the stored style against count(), so the
    // list must have been filled by the first.
    load(QList<LoadStep>{
        [this] {
            cmbWaku->addItems({QStringLiteral("実線"), QStringLiteral("鎖線"),
                               QStringLiteral("点線"), QStringLiteral("一点鎖線"),
                               QStringLiteral("二点鎖線"), QStringLiteral("透明")});
            return true;
        },
        [this] {
            // The document counts styles from 1 and the list from 0, so style 1 selects the first
            // row and style 6 the sixth. A value outside, such as 0 or 7, selects no row.
            const int position = m_doc.intBorderStyle - 1;
            cmbWaku->setCurrentIndex(position >= 0 && position < cmbWaku->count() ? position : -1);
            return true;
        },
    });
}

// Reverses the shift made on loading: the first row is stored as 1. With no row selected the index
// is -1 and 0 is stored, which loads as no selection again. Reordering the list's entries would
// change the meaning of stored documents.
void frmHyoujun::storeOwnFields()
{
    m_doc.intBorderStyle = qint16(cmbWaku->currentIndex() + 1);
}

} // namespace tavori
