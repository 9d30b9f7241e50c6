/*
 * Edits the index text of a LabelDocument and its style. The constructor hands the member pointers
 * in kIndexFields to TextStyleDialog, creates the controls, connects the buttons and then loads
 * the boxes; the class itself adds the fit tick box and the two listing buttons. A click on one of
 * those runs listInto(), which sets a mode in the shared RunState and passes txtSong to the
 * callback. RunState is held by reference and must outlive the dialog.
 */
#include "dialogs/frmSong.h"

#include "dialogs/TextStyleSample.h"
#include "document/RunState.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavori {

namespace {
// The nullptr stands where kTitleFields names lngTitleBackColor; to match, the constructor here
// makes no cmdBColor button.
const TextStyleFields kIndexFields{
    &LabelDocument::strIndex,
    &LabelDocument::strIndexFont,
    &LabelDocument::intIndexSize,
    &LabelDocument::intIndexBold,
    &LabelDocument::intIndexItalic,
    &LabelDocument::lngIndexColor,
    nullptr,
    1,
    &LabelDocument::intIndexAlign,
};

// The form the specified controls fill, and the row below them it grows by
// for the tick box.
constexpr int kFormHeight = 4020;
// The form is 4020 + 360 = 4380 high; chkFit starts at 4020 - 60 = 3960, clear of the sample,
// which ends at 3240 + 615 = 3855.
constexpr int kFitRow = 360;
} // namespace

frmSong::frmSong(LabelDocument& doc, RunState& state, MessageBoxes& messages,
                 CommonDialogBackend& choosers,
                 std::function<void(QPlainTextEdit& target)> openFileSelection, QWidget* parent)
    : TextStyleDialog(doc, messages, choosers, kIndexFields, "frmSong",
                      QStringLiteral("ｲﾝﾃﾞｯｸｽの設定 "), 6240, kFormHeight + kFitRow, parent),
      m_state(state), m_openFileSelection(std::move(openFileSelection))
{
    Label1 = addLabel("Label1", QStringLiteral("ﾌｫﾝﾄ:"), {120, 120, 615, 255});
    txtFont = addTextBox("txtFont", {840, 120, 2775, 405});
    Label2 = addLabel("Label2", QStringLiteral("ｻｲｽﾞ:"), {3840, 120, 615, 255});
    txtSize = addTextBox("txtSize", {4560, 120, 1575, 405});
    Label3 = addLabel("Label3", QStringLiteral("ｲﾝﾃﾞｯｸｽ:"), {120, 600, 975, 255});
    chkBold = addCheckBox("chkBold", QStringLiteral("ﾎﾞｰﾙﾄﾞ体"), {1200, 600, 1695, 270});
    chkItalic = addCheckBox("chkItalic", QStringLiteral("ｲﾀﾘｯｸ体"), {3240, 600, 1695, 270});
    cmdOK = addButton("cmdOK", QStringLiteral("了解"), {5040, 600, 1092, 492});
    txtSong = addMultiLineBox("txtSong", {120, 960, 4815, 1815}, true);
    cmdModify = addButton("cmdModify", QStringLiteral("字変更"), {5040, 1200, 1092, 492});
    cmdColor = addButton("cmdColor", QStringLiteral("色変更"), {5040, 1800, 1092, 492});
    cmdDirs = addButton("cmdDirs", QStringLiteral("DirChk"), {5040, 2400, 1092, 372});
    Label4 = addLabel("Label4", QStringLiteral("位置:"), {120, 2880, 615, 255});
    optL = addOption("optL", QStringLiteral("左"), {840, 2880, 1095, 270});
    optC = addOption("optC", QStringLiteral("中央"), {2160, 2880, 1095, 270});
    optR = addOption("optR", QStringLiteral("右"), {3480, 2880, 1095, 270});
    cmdFiles = addButton("cmdFiles", QStringLiteral("FileChk"), {5040, 2880, 1092, 384});
    lblSample = addSample({120, 3240, 4815, 615});
    cmdNG = addButton("cmdNG", QStringLiteral("取消"), {5040, 3360, 1092, 492});
    chkFit =
        addCheckBox("chkFit", QStringLiteral("枠に収める"), {120, kFormHeight - 60, 2295, 270});
    connectCommands();
    // Both buttons are null until addButton() has set them, so these connects must stay below it.
    connect(cmdDirs, &QPushButton::clicked, this, [this] { listInto(QStringLiteral("Dirﾁｪｯｸ")); });
    connect(cmdFiles, &QPushButton::clicked, this,
            [this] { listInto(QStringLiteral("Fileﾁｪｯｸ")); });

    load({[this] {
        chkFit->setChecked(m_doc.intIndexFit != 0);
        return true;
    }});
    // Typing goes into the index, the text this dialog is for, not into the
    // font name that stands above it; Tab still follows the places.
    txtSong->setFocus();
}

// Loading ticks the box for any non-zero flag, so a 2 in the document is stored back as 1.
void frmSong::storeOwnFields()
{
    m_doc.intIndexFit = chkFit->isChecked() ? 1 : 0;
}

void frmSong::listInto(const QString& mode)
{
    // The mode must be set first, because the callback opens its dialog in it; with an empty
    // callback the mode still changes.
    m_state.strFileMode = mode;
    // The listing lands in the box only; the document waits for "了解".
    if (m_openFileSelection)
        m_openFileSelection(*txtSong);
}

} // namespace tavori
