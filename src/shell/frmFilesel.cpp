/*
 * Lets the user pick a drive, a directory and a file, then reads or writes a label file or lists
 * names into a text box. Which of these happens is settled by strFileMode, which the constructor
 * reads to fill the controls and cmdOkClick reads again to act. A choice travels down the lists:
 * the drive sets the directory, the directory sets the file list, and a chosen file sets the name
 * box. For a label file, 了解 first stores directory and name in the shared RunState, because the
 * reading and writing code takes its path from there.
 */
#include "shell/frmFilesel.h"

#include "document/LabelFile.h"
#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/TextBoxText.h"
#include "shell/DirListBox.h"
#include "shell/DriveListBox.h"
#include "shell/FileListBox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <exception>

namespace tavori {

namespace {
// These texts are compared whole with strFileMode, so they must match what the opening command
// stores, half-width kana included. They also begin the prompts in txtMess: 読込 gives 読込するﾌｧｲﾙを選択.
const QString ModeLoad = QStringLiteral("読込");
const QString ModeSave = QStringLiteral("保存");
const QString ModeDirs = QStringLiteral("Dirﾁｪｯｸ");
const QString ModeFiles = QStringLiteral("Fileﾁｪｯｸ");
} // namespace

namespace {
void showFailure(MessageBoxes& messages, const QString& what, const QString& file,
                 const QString& reason)
{
    // The label file code names the file in its reasons; say it here only
    // when the reason does not.
    const QString detail = reason.contains(file) ? reason : file + QLatin1Char('\n') + reason;
    // With the reason "x" for /d/a.cdb, the box shows what, a blank line, /d/a.cdb and then x on
    // its own line.
    messages.show(what + QStringLiteral("\n\n") + detail, {}, MsgIcon::Exclamation);
}
} // namespace

void readLabelFileShowingFailure(LabelDocument& doc, RunState& state, MessageBoxes& messages)
{
    // Taken before the load, which gets state to work on, so that the message names the file that
    // was asked for.
    const QString file = state.labelFilePath();
    QString reason;
    try {
        LoadLabelFile(doc, state, messages);
        return;
    } catch (const LabelFileError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        // what() holds plain bytes, read here in the encoding of the locale; the message of a
        // LabelFileError needs no such step.
        reason = QString::fromLocal8Bit(e.what());
    }
    showFailure(messages, QStringLiteral("ラベルファイルを読み込めませんでした。"), file, reason);
}

void frmFilesel::reportFailure(const QString& what, const QString& file, const QString& reason)
{
    showFailure(m_messages, what, file, reason);
}

frmFilesel::frmFilesel(LabelDocument& doc, RunState& state, MessageBoxes& messages,
                       QPlainTextEdit* target, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_state(state), m_messages(messages), m_target(target)
{
    FormStyle::setUpForm(this, "frmFilesel", QStringLiteral("ﾌｧｲﾙ選択"), 6615, 4230,
                         FormStyle::Yellow);
    // The controls must exist before either opening method fills them. A mode that is none of the
    // four opens as a listing too, and cmdOkClick then answers it with an error box.
    buildControls();
    if (m_state.strFileMode == ModeLoad || m_state.strFileMode == ModeSave)
        openInFileMode();
    else
        openInListingMode();
}

// Creates the controls and wires them, but leaves their contents to the opening methods.
// Rectangles are left, top, width and height in twips, 1440 to the inch: txtMess ends at 3480 +
// 3015 = 6495, which leaves 120 of the form's width of 6615.
void frmFilesel::buildControls()
{
    using namespace FormStyle;
    // The captions of the labels stand on light yellow.
    const auto caption = [this](const char* name, const QString& text, const QRect& twips) {
        return addLabel(this, name, text, twips, LightYellow);
    };
    Label1 = caption("Label1", QStringLiteral("ﾌｧｲﾙ名:"), {240, 120, 975, 255});
    txtFName =
        addControl<QLineEdit>(this, "txtFName", QStringLiteral("*.cdb"), {1320, 120, 1935, 405});

    Label2 = caption("Label2", QStringLiteral("ﾄﾞﾗｲﾌﾞ:"), {240, 720, 975, 255});
    Drive1 = addControl<DriveListBox>(this, "Drive1", {1320, 720, 1935, 390});

    Label3 = caption("Label3", QStringLiteral("ﾃﾞｨﾚｸﾄﾘ:"), {240, 1200, 975, 255});
    Dir1 = addControl<DirListBox>(this, "Dir1", {240, 1560, 3015, 2430});

    Label5 = caption("Label5", QStringLiteral("ﾒｯｾｰｼﾞ:"), {3480, 120, 975, 255});
    txtMess = addControl<QPlainTextEdit>(this, "txtMess", {3480, 480, 3015, 615});

    Label4 = caption("Label4", QStringLiteral("ﾌｧｲﾙ選択:"), {3480, 1200, 1215, 255});
    File1 = addControl<FileListBox>(this, "File1", {3480, 1560, 1695, 2190});
    File1->setPattern(QStringLiteral("*.cdb"));

    cmdOk =
        addControl<QPushButton>(this, "cmdOk", QStringLiteral("了解"), {5400, 1560, 1095, 1095});
    cmdOk->setDefault(true);
    cmdNG =
        addControl<QPushButton>(this, "cmdNG", QStringLiteral("取消"), {5400, 2880, 1095, 1095});
    // Enter on the focused 取消 presses 取消; elsewhere it presses 了解.
    cmdNG->setAutoDefault(true);

    // The file list follows the directory by itself, so driveChosen has only Dir1 to change.
    connect(Dir1, &DirListBox::pathChanged, File1, &FileListBox::setPath);
    connect(Drive1, &QComboBox::activated, this, &frmFilesel::driveChosen);
    connect(File1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtFName->setText(item->text()); });
    // A file chosen with the keys counts as clicked. Only a selection does:
    // the focus that passes through the list leaves a typed name alone.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection also raises this signal; the list is then empty and the name
        // stays.
        const QList<QListWidgetItem*> chosen = File1->selectedItems();
        if (!chosen.isEmpty())
            txtFName->setText(chosen.first()->text());
    });
    // The name has to be set before the click, since cmdOkClick runs within it and reads txtFName.
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        txtFName->setText(item->text());
        cmdOk->click();
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmFilesel::cmdOkClick);
    connect(cmdNG, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFilesel::openInFileMode()
{
    txtFName->setText(QStringLiteral("*.cdb"));
    File1->setPattern(QStringLiteral("*.cdb"));
    // A directory that cannot be shown is replaced by the working directory, and strPath is
    // emptied, which stands for the same place.
    if (!Dir1->setPath(m_state.strPath)) {
        m_messages.show(QStringLiteral("前回のパスが存在しませんので、起動パスに変更します。"));
        m_state.strPath.clear();
        Dir1->setPath(QDir::currentPath());
    }
    File1->setPath(Dir1->path());
    Drive1->setDriveOf(Dir1->path());
    setMess(m_state.strFileMode + QStringLiteral("するﾌｧｲﾙを選択"));
    // Comes last, so the name kept in strFileName replaces the pattern put there above, even when
    // it is empty.
    txtFName->setText(m_state.strFileName);
}

// Starts in the working directory and neither reads nor changes strPath and strFileName, so a
// listing leaves the current label file's place alone.
void frmFilesel::openInListingMode()
{
    txtFName->setText(QStringLiteral("*.*"));
    File1->setPattern(QStringLiteral("*.*"));
    setMess(m_state.strFileMode + QStringLiteral("するﾃﾞｨﾚｸﾄﾘを選択"));
    Dir1->setPath(QDir::currentPath());
    File1->setPath(Dir1->path());
    Drive1->setDriveOf(Dir1->path());
}

// Runs for a choice by the user only: activated is not raised when code changes the box, so
// setDriveOf below does not lead back here.
void frmFilesel::driveChosen(int index)
{
    const QString remembered = Dir1->path();
    const QString root = Drive1->itemData(index).toString();
    // The readiness test stands first, so that Dir1 is not asked to open a drive that is not
    // ready.
    if (DriveListBox::isReady(root) && Dir1->setPath(root))
        return;
    m_messages.show(QStringLiteral("Drive not ready"), QStringLiteral("File Select"),
                    MsgIcon::Exclamation);
    // Going back to the drive of the shown directory cannot fail: that
    // directory is still shown, so there is nothing to try again.
    Drive1->setDriveOf(remembered);
}

void frmFilesel::setMess(const QString& text)
{
    txtMess->setPlainText(text);
    // Draws at once: the reading or writing that follows holds up the event loop, and the text
    // would otherwise appear only after it.
    txtMess->repaint();
}

void frmFilesel::cmdOkClick()
{
    const QString mode = m_state.strFileMode;
    if (mode == ModeSave || mode == ModeLoad) {
        // With no directory shown (even the working directory has gone)
        // strPath stays empty: the working directory.
        QString dir = File1->path();
        // The file name is joined straight onto strPath, so a slash must end it: /home/a becomes
        // /home/a/, while the root / stays as it is.
        if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        m_state.strPath = dir;
        m_state.strFileName = txtFName->text();
    }
    if (mode == ModeSave) {
        setMess(QStringLiteral("保存中"));
        saveLabel();
    } else if (mode == ModeLoad) {
        setMess(QStringLiteral("読込中"));
        loadLabel();
    } else if (mode == ModeDirs) {
        setMess(QStringLiteral("Dir読込中"));
        // The subdirectories in pairs, each in brackets.
        appendListing(Dir1->subdirectories(), QLatin1Char('('), QLatin1Char(')'), 2);
    } else if (mode == ModeFiles) {
        setMess(QStringLiteral("File読込中"));
        // The files in threes, each between blanks.
        appendListing(File1->names(), QLatin1Char(' '), QLatin1Char(' '), 3);
    } else {
        m_messages.show(QStringLiteral("File Mode Error"), QStringLiteral("Error"),
                        MsgIcon::Exclamation);
    }
    // Every mode ends here, also after a failure has been reported, so an accepted dialog tells
    // the caller that 了解 was pressed and not that a file was read or written.
    accept();
}

// Writes the document to the path that cmdOkClick has just stored. A failure ends in a message box
// and does not reach the caller.
void frmFilesel::saveLabel()
{
    const QString file = m_state.labelFilePath();
    QString reason;
    try {
        SaveLabelFile(m_doc, m_state);
        return;
    } catch (const LabelFileError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    reportFailure(QStringLiteral("ラベルファイルを保存できませんでした。"), file, reason);
}

void frmFilesel::loadLabel()
{
    readLabelFileShowingFailure(m_doc, m_state, m_messages);
}

void frmFilesel::appendListing(const QStringList& entries, QChar before, QChar after, int perLine)
{
    if (!m_target)
        return;
    // The new text is built behind the present contents and set in one go, so earlier listings
    // stay.
    QString text = TextBoxText::get(m_target);
    int count = 0;
    for (const QString& entry : entries) {
        text += before + entry + after;
        // Five entries at three per line give one full line and two entries with no line end after
        // them; the next listing goes on behind those two, with its count starting again at 0.
        if (++count == perLine) {
            text += m_state.strCrLf;
            count = 0;
        }
    }
    TextBoxText::set(m_target, text);
    // The listing was added at the end: keep it in view.
    m_target->moveCursor(QTextCursor::End);
    m_target->verticalScrollBar()->setValue(m_target->verticalScrollBar()->maximum());
}

} // namespace tavori
