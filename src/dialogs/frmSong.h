#pragma once

#include "dialogs/TextStyleDialog.h"

#include <functional>

namespace tavori {

struct RunState;

// The index settings dialog: the track list, its style, colour and alignment,
// and the two buttons that append a directory or file listing to the list.
class frmSong : public TextStyleDialog
{
    Q_OBJECT
public:
    // openFileSelection opens the file selection dialog over this one, in the
    // mode just set in state.strFileMode, with the index box as its target.
    frmSong(LabelDocument& doc, RunState& state, MessageBoxes& messages,
            CommonDialogBackend& choosers,
            std::function<void(QPlainTextEdit& target)> openFileSelection,
            QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* txtSong = nullptr;
    QPushButton* cmdDirs = nullptr;
    QPushButton* cmdFiles = nullptr;
    // Below the specified controls, on a row the form grows by: whether the
    // index flows into columns and shrinks to fit its band.
    QCheckBox* chkFit = nullptr;

protected:
    void storeOwnFields() override;

private:
    void listInto(const QString& mode);

    RunState& m_state;
    std::function<void(QPlainTextEdit&)> m_openFileSelection;
};

} // namespace tavori
