#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace tavori {

// The page as the print would put it on the printer's paper, with zoom. The
// page is drawn by the given procedure each time the view needs it, so that
// procedure must leave everything as it was. 印刷 closes the preview as
// accepted, for the caller to run the print command with chkPicture's choice.
class frmPreview : public QDialog
{
    Q_OBJECT
public:
    // Draws the page on the printer (the preview's paint engine is in place);
    // throws when the print would fail.
    using Draw = std::function<void(QPrinter& printer, bool withPicture)>;

    frmPreview(QPrinter& printer, const QString& title, bool withPicture, Draw draw,
               QWidget* parent = nullptr);

    QPrintPreviewWidget* preview;
    QPushButton* cmdFit;
    QPushButton* cmdFitWidth;
    QPushButton* cmdZoomIn;
    QPushButton* cmdZoomOut;
    QCheckBox* chkPicture;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    // The paper and how far in from its edges the printer can print.
    QLabel* lblPaper;
    // Why the page cannot be drawn, when it cannot; empty otherwise.
    QLabel* lblProblem;

    // What the preview draws on each paint request.
    void paintPage(QPrinter* printer);

    // "用紙 A4（210 × 297 mm）・印刷できる範囲は端から 左 6.35・上 6.35・右 6.35・下 6.35 mm"
    static QString paperText(const QPrinter& printer);

private:
    Draw m_draw;
};

} // namespace tavori
