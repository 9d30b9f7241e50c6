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
#include <exception>

namespace tavori {

namespace {
const QString ModeLoad = QStringLiteral("読込");
const QString ModeSave = QStringLiteral("保存");
const QString ModeDirs = QStringLiteral("Dirﾁｪｯｸ");
const QString ModeFiles = QStringLiteral("Fileﾁｪｯｸ");

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    FormStyle::setBackColor(l, FormStyle::LightYellow);
    return l;
}
} // namespace

void frmFilesel::reportFailure(const QString& what, const QString& file, const QString& reason)
{
    // The label file code names the file in its reasons; say it here only
    // when the reason does not.
    const QString detail = reason.contains(file) ? reason : file + QLatin1Char('\n') + reason;
    m_messages.show(what + QStringLiteral("\n\n") + detail, {}, MsgIcon::Exclamation);
}

frmFilesel::frmFilesel(LabelDocument& doc, RunState& state, MessageBoxes& messages,
                       QPlainTextEdit* target, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_state(state), m_messages(messages), m_target(target)
{
    setObjectName(QStringLiteral("frmFilesel"));
    setWindowTitle(QStringLiteral("ﾌｧｲﾙ選択"));
    FormStyle::setClientTwips(this, 6615, 4230);
    FormStyle::setBackColor(this, FormStyle::Yellow);
    buildControls();
    if (m_state.strFileMode == ModeLoad || m_state.strFileMode == ModeSave)
        openInFileMode();
    else
        openInListingMode();
}

void frmFilesel::buildControls()
{
    Label1 = caption(this, "Label1", QStringLiteral("ﾌｧｲﾙ名:"));
    FormStyle::placeTwips(Label1, 240, 120, 975, 255);
    txtFName = new QLineEdit(QStringLiteral("*.cdb"), this);
    txtFName->setObjectName(QStringLiteral("txtFName"));
    FormStyle::placeTwips(txtFName, 1320, 120, 1935, 405);

    Label2 = caption(this, "Label2", QStringLiteral("ﾄﾞﾗｲﾌﾞ:"));
    FormStyle::placeTwips(Label2, 240, 720, 975, 255);
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    FormStyle::placeTwips(Drive1, 1320, 720, 1935, 390);

    Label3 = caption(this, "Label3", QStringLiteral("ﾃﾞｨﾚｸﾄﾘ:"));
    FormStyle::placeTwips(Label3, 240, 1200, 975, 255);
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    FormStyle::placeTwips(Dir1, 240, 1560, 3015, 2430);

    Label5 = caption(this, "Label5", QStringLiteral("ﾒｯｾｰｼﾞ:"));
    FormStyle::placeTwips(Label5, 3480, 120, 975, 255);
    txtMess = new QPlainTextEdit(this);
    txtMess->setObjectName(QStringLiteral("txtMess"));
    FormStyle::placeTwips(txtMess, 3480, 480, 3015, 615);

    Label4 = caption(this, "Label4", QStringLiteral("ﾌｧｲﾙ選択:"));
    FormStyle::placeTwips(Label4, 3480, 1200, 1215, 255);
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(QStringLiteral("*.cdb"));
    FormStyle::placeTwips(File1, 3480, 1560, 1695, 2190);

    cmdOk = new QPushButton(QStringLiteral("了解"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    FormStyle::placeTwips(cmdOk, 5400, 1560, 1095, 1095);
    cmdNG = new QPushButton(QStringLiteral("取消"), this);
    cmdNG->setObjectName(QStringLiteral("cmdNG"));
    // Enter on the focused 取消 presses 取消; elsewhere it presses 了解.
    cmdNG->setAutoDefault(true);
    FormStyle::placeTwips(cmdNG, 5400, 2880, 1095, 1095);

    connect(Dir1, &DirListBox::pathChanged, File1, &FileListBox::setPath);
    connect(Drive1, &QComboBox::activated, this, &frmFilesel::driveChosen);
    connect(File1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtFName->setText(item->text()); });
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
    if (!Dir1->setPath(m_state.strPath)) {
        m_messages.show(QStringLiteral("前回のパスが存在しませんので、起動パスに変更します。"));
        m_state.strPath.clear();
        Dir1->setPath(QDir::currentPath());
    }
    File1->setPath(Dir1->path());
    Drive1->setDriveOf(Dir1->path());
    setMess(m_state.strFileMode + QStringLiteral("するﾌｧｲﾙを選択"));
    txtFName->setText(m_state.strFileName);
}

void frmFilesel::openInListingMode()
{
    txtFName->setText(QStringLiteral("*.*"));
    File1->setPattern(QStringLiteral("*.*"));
    setMess(m_state.strFileMode + QStringLiteral("するﾃﾞｨﾚｸﾄﾘを選択"));
    Dir1->setPath(QDir::currentPath());
    File1->setPath(Dir1->path());
    Drive1->setDriveOf(Dir1->path());
}

void frmFilesel::driveChosen(int index)
{
    const QString remembered = Dir1->path();
    const QString root = Drive1->itemData(index).toString();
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
    txtMess->repaint();
}

void frmFilesel::cmdOkClick()
{
    const QString mode = m_state.strFileMode;
    if (mode == ModeSave || mode == ModeLoad) {
        // With no directory shown (even the working directory has gone)
        // strPath stays empty: the working directory.
        QString dir = File1->path();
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
        appendDirectoryListing();
    } else if (mode == ModeFiles) {
        setMess(QStringLiteral("File読込中"));
        appendFileListing();
    } else {
        m_messages.show(QStringLiteral("File Mode Error"), QStringLiteral("Error"),
                        MsgIcon::Exclamation);
    }
    accept();
}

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
    const QString file = m_state.labelFilePath();
    QString reason;
    try {
        LoadLabelFile(m_doc, m_state, m_messages);
        return;
    } catch (const LabelFileError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    reportFailure(QStringLiteral("ラベルファイルを読み込めませんでした。"), file, reason);
}

void frmFilesel::appendDirectoryListing()
{
    if (!m_target)
        return;
    QString text = TextBoxText::get(m_target);
    int count = 0;
    for (const QString& entry : Dir1->subdirectories()) {
        text += QLatin1Char('(') + entry + QLatin1Char(')');
        if (++count == 2) {
            text += m_state.strCrLf;
            count = 0;
        }
    }
    TextBoxText::set(m_target, text);
}

void frmFilesel::appendFileListing()
{
    if (!m_target)
        return;
    QString text = TextBoxText::get(m_target);
    int count = 0;
    for (const QString& name : File1->names()) {
        text += QLatin1Char(' ') + name + QLatin1Char(' ');
        if (++count == 3) {
            text += m_state.strCrLf;
            count = 0;
        }
    }
    TextBoxText::set(m_target, text);
}

} // namespace tavori
