/*
 * Edits the title text of a LabelDocument, its style and its offset from the top in millimetres.
 * TextStyleDialog gets the style members through kTitleFields, while the offset is handled here in
 * two steps: readOwnBoxes() checks txtTPos and keeps the number in m_titlePos, and
 * storeOwnFields() copies it to the document. The reading step has to succeed before the storing
 * one.
 */
#include "dialogs/frmTitle.h"

#include "dialogs/TextStyleSample.h"
#include "document/Numbers.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tavori {

namespace {
const TextStyleFields kTitleFields{
    &LabelDocument::strTitle,          &LabelDocument::strTitleFont,
    &LabelDocument::intTitleSize,      &LabelDocument::intTitleBold,
    &LabelDocument::intTitleItalic,    &LabelDocument::lngTitleColor,
    &LabelDocument::lngTitleBackColor, -1,
    &LabelDocument::intTitleAlign,
};
} // namespace

frmTitle::frmTitle(LabelDocument& doc, MessageBoxes& messages, CommonDialogBackend& choosers,
                   QWidget* parent)
    : TextStyleDialog(doc, messages, choosers, kTitleFields, "frmTitle",
                      QStringLiteral("ﾀｲﾄﾙの設定"), 7860, 3285, parent)
{
    Label1 = addLabel("Label1", QStringLiteral("ﾀｲﾄﾙ:"), {120, 120, 615, 255});
    txtTitle = addMultiLineBox("txtTitle", {840, 120, 5895, 855}, false);
    cmdOK = addButton("cmdOK", QStringLiteral("了解"), {6840, 120, 975, 495});
    cmdModify = addButton("cmdModify", QStringLiteral("字変更"), {6840, 720, 975, 495});
    Label2 = addLabel("Label2", QStringLiteral("ﾌｫﾝﾄ:"), {120, 1200, 615, 255});
    txtFont = addTextBox("txtFont", {840, 1200, 3495, 405});
    Label3 = addLabel("Label3", QStringLiteral("ｻｲｽﾞ:"), {4560, 1200, 615, 255});
    txtSize = addTextBox("txtSize", {5280, 1200, 1455, 405});
    cmdColor = addButton("cmdColor", QStringLiteral("表色変"), {6840, 1320, 975, 495});
    chkBold = addCheckBox("chkBold", QStringLiteral("ﾎﾞｰﾙﾄﾞ体"), {120, 1800, 1335, 270});
    chkItalic = addCheckBox("chkItalic", QStringLiteral("ｲﾀﾘｯｸ体"), {1560, 1800, 1215, 270});
    Label4 = addLabel("Label4", QStringLiteral("位置:"), {2880, 1800, 615, 255});
    optL = addOption("optL", QStringLiteral("左"), {3600, 1800, 975, 270});
    optC = addOption("optC", QStringLiteral("中央"), {4680, 1800, 975, 270});
    optR = addOption("optR", QStringLiteral("右"), {5760, 1800, 975, 270});
    cmdBColor = addButton("cmdBColor", QStringLiteral("裏色変"), {6840, 1920, 975, 495});
    Label5 = addLabel("Label5", QStringLiteral("文字位置調整（上からのmm）:"),
                      {120, 2280, 3735, 255}, FormStyle::Yellow);
    lblSample = addSample({4080, 2280, 2655, 855});
    txtTPos = addTextBox("txtTPos", {120, 2760, 3735, 405});
    cmdNG = addButton("cmdNG", QStringLiteral("取消"), {6840, 2520, 975, 615});
    connectCommands();

    // This fills the box but not m_titlePos, which stays 0 until readOwnBoxes() has accepted the
    // text.
    load({[this] {
        txtTPos->setText(formatSingle(m_doc.sngTitlePos));
        return true;
    }});
}

// The wording matches the caption of Label5 without its colon, so a message names the box as the
// user sees it; change both together.
QString frmTitle::offsetBoxName()
{
    return QStringLiteral("文字位置調整（上からのmm）");
}

// Text that is no number is reported and gives false, leaving m_titlePos as it was. A number out
// of range is no error: it is moved to the nearer limit without a message.
bool frmTitle::readOwnBoxes()
{
    const QString text = txtTPos->text();
    const std::optional<double> value = parseTypedNumber(text);
    if (!value) {
        reportBadNumber(txtTPos, offsetBoxName(), notANumber(text));
        return false;
    }
    // Above 15 first, then below 0: a huge value that overflows the single
    // still ends at 15.
    float pos = float(*value);
    // The limits themselves are allowed: 22.5 becomes 15, -3 becomes 0, and 7.5 stays.
    if (pos > 15)
        pos = 15;
    if (pos < 0)
        pos = 0;
    m_titlePos = pos;
    return true;
}

void frmTitle::storeOwnFields()
{
    // Takes the checked number, not the box's text; without a successful readOwnBoxes() before it,
    // this would write the initial 0 over the document's offset.
    m_doc.sngTitlePos = m_titlePos;
}

} // namespace tavori
