#pragma once

#include "document/music/TrackList.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace tavori {

// What the track list dialog keeps for the run: the choices confirmed last
// time, and the choosers it opens (the desktop's file dialogs in the program,
// a script in tests).
struct MusicSession
{
    TrackLineFormat format = TrackLineFormat::NumberTitleLength;
    bool title = false;
    bool rear = false;
    bool nearest = true; // replace what the code page cannot hold
    QByteArray encoding; // of cue sheets and 8-bit tags; empty: chosen by the bytes
    std::function<QString(QWidget* over)> chooseFolder;
    std::function<QStringList(QWidget* over)> chooseFiles;
    std::function<QString(QWidget* over)> chooseImage; // a disc image
    std::function<QStringList()> drives;               // the optical drives

    // Choosers over QFileDialog.
    static MusicSession onDesktop();
};

// Reads a track list from a folder, audio files, cue sheets or an audio CD
// (a drive or a disc image) and shows the
// index lines it would make before anything is replaced. "了解" hands the
// change to the caller through change(); "取消" changes nothing.
class frmMusic : public QDialog
{
    Q_OBJECT
public:
    explicit frmMusic(MusicSession& session, QWidget* parent = nullptr);

    // Reads these in place of what was read before.
    void readSources(const QStringList& paths);
    // What "了解" confirmed.
    const TrackListChange& change() const { return m_change; }
    const TrackList& trackList() const { return m_list; }

    QLabel* lblSource = nullptr;
    QLineEdit* txtSource = nullptr;
    QPushButton* cmdFolder = nullptr;
    QPushButton* cmdChoose = nullptr;
    QLabel* lblFormat = nullptr;
    QComboBox* cmbFormat = nullptr;
    QCheckBox* chkTitle = nullptr;
    QCheckBox* chkRear = nullptr;
    QLabel* lblPreview = nullptr;
    QTextEdit* txtPreview = nullptr;
    QLabel* lblNotes = nullptr;
    QListWidget* lstNotes = nullptr;
    QRadioButton* optNearest = nullptr;
    QRadioButton* optKeep = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNG = nullptr;
    // Below the form's own controls: the encoding of old text, and audio CDs.
    QLabel* lblEncoding = nullptr;
    QComboBox* cmbEncoding = nullptr;
    QLabel* lblDrive = nullptr;
    QComboBox* cmbDrive = nullptr;
    QPushButton* cmdDisc = nullptr;
    QPushButton* cmdImage = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void showPreview();
    void cmdOK_Click();
    // A text as it will be stored: its characters the code page cannot hold
    // replaced when the user asked for that.
    QString stored(const QString& text) const;
    QStringList lines() const;

    QByteArray encoding() const;

    MusicSession& m_session;
    QStringList m_paths; // what was read last
    TrackList m_list;
    TrackListChange m_change;
};

} // namespace tavori
