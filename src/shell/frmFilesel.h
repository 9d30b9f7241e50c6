#pragma once

#include "document/LabelDocument.h"
#include "document/RunState.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavori {

class DirListBox;
class DriveListBox;
class FileListBox;
class MessageBoxes;

// Reads the label file strPath + strFileName; a failure shows a message that
// names the file and why.
void readLabelFileShowingFailure(LabelDocument& doc, RunState& state, MessageBoxes& messages);

// The file selection dialog: reads or writes a label file ("読込", "保存"), or
// appends the subdirectories or the files of a directory to a text box
// ("Dirﾁｪｯｸ", "Fileﾁｪｯｸ"), by strFileMode as the opening command set it.
class frmFilesel : public QDialog
{
    Q_OBJECT
public:
    // target is the text box that the listing modes append to (the index
    // dialog's txtSong); it is not used in the other modes.
    frmFilesel(LabelDocument& doc, RunState& state, MessageBoxes& messages, QPlainTextEdit* target,
               QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtFName = nullptr;
    QLabel* Label2 = nullptr;
    DriveListBox* Drive1 = nullptr;
    QLabel* Label3 = nullptr;
    DirListBox* Dir1 = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* txtMess = nullptr;
    QLabel* Label4 = nullptr;
    FileListBox* File1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdNG = nullptr;

private:
    void buildControls();
    void openInFileMode();
    void openInListingMode();
    void driveChosen(int index);
    void setMess(const QString& text);
    void cmdOkClick();
    void saveLabel();
    void loadLabel();
    void reportFailure(const QString& what, const QString& file, const QString& reason);
    // Appends each entry between before and after to the target box, with
    // strCrLf after every perLine entries.
    void appendListing(const QStringList& entries, QChar before, QChar after, int perLine);

    LabelDocument& m_doc;
    RunState& m_state;
    MessageBoxes& m_messages;
    QPlainTextEdit* m_target;
};

} // namespace tavori
