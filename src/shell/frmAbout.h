#pragma once

#include <QDialog>

class QPushButton;

namespace tavori {

// The About box: the program's name and version. Its window has a close box
// and nothing else (minimising a box that the program waits for would hide the
// whole program); it leaves through its button "了解", Enter, which presses it,
// or the close box.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QPushButton* cmdOK = nullptr;

public slots:
    // Escape ends here and is ignored.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tavori
