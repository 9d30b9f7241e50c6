#pragma once

#include <QDialog>

class QPushButton;

namespace tavori {

// The About box: the program's name and version. It has no close box and
// leaves only through its button "了解" (or Enter, which presses it).
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QPushButton* cmdOK = nullptr;

public slots:
    // Escape and close requests end here and are ignored.
    void reject() override;
};

} // namespace tavori
