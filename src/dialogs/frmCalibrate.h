#pragma once

#include "render/PrinterCalibration.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavori {

class MessageBoxes;

// Where the chosen printer puts its page: the shift (and stretch) the user
// measured on the test page. OK keeps the values for the printer; the test
// page prints with the values in the boxes, so that a second round shows what
// is left to correct, and both say that what is measured then is added to
// the values, not put in their place.
class frmCalibrate : public QDialog
{
    Q_OBJECT
public:
    using TestPrint = std::function<void(const PrinterCalibration&)>;

    frmCalibrate(MessageBoxes& messages, const QString& printerName, TestPrint testPrint,
                 QWidget* parent = nullptr);

    QLabel* lblPrinter;
    QLabel* lblHelp;
    QLineEdit* txtOffsetX;
    QLineEdit* txtOffsetY;
    QLineEdit* txtScaleX;
    QLineEdit* txtScaleY;
    QPushButton* cmdTest;
    QPushButton* cmdReset;
    QPushButton* cmdOK;
    QPushButton* cmdNG;

    // The values in the boxes, each checked; the first bad box is reported and
    // holds the cursor, and nothing is given.
    std::optional<PrinterCalibration> readBoxes();

private:
    void showValues(const PrinterCalibration& c);
    std::optional<double> readBox(QLineEdit* box, const QString& name, double min, double max,
                                  int decimals);
    void cmdOK_Click();
    void cmdTest_Click();

    MessageBoxes& m_messages;
    QString m_printerName;
    TestPrint m_testPrint;
};

} // namespace tavori
