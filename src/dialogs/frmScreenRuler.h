#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;

namespace tavori {

class MessageBoxes;

// Measures the screen once against a ruler, for screens that report their
// size wrongly: a bar meant to be 100 mm long at the size the program now
// takes for the screen, and a box for what the ruler says it is. OK keeps the
// corrected size for that screen; "画面の値に戻す" forgets it.
class frmScreenRuler : public QDialog
{
    Q_OBJECT
public:
    static constexpr double BarMm = 100;

    frmScreenRuler(MessageBoxes& messages, QScreen* screen, QWidget* parent = nullptr);

    QLabel* lblHelp;
    QWidget* picBar;
    QLineEdit* txtMeasured;
    QPushButton* cmdOK;
    QPushButton* cmdReset;
    QPushButton* cmdNG;

    // The bar's length in pixels.
    int barPixels() const;

private:
    void cmdOK_Click();
    void cmdReset_Click();

    MessageBoxes& m_messages;
    QScreen* m_screen;
    double m_pixelsPerMm;
};

} // namespace tavori
