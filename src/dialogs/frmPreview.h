#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace tavori {

class SheetPaper;

// The page as the print would put it on the printer's paper, with zoom. The
// page is drawn by the given procedure each time the view needs it, so that
// procedure must leave everything as it was. 印刷 closes the preview as
// accepted, for the caller to run the print command with chkPicture's choice.
class frmPreview : public QDialog
{
    Q_OBJECT
public:
    // Draws the page on the printer (the preview's paint engine is in place):
    // the shown side, or both cards on one sheet; throws when the print would fail.
    using Draw = std::function<void(QPrinter& printer, bool withPicture, bool sheet)>;
    // The window's title for the single card or the sheet.
    using Title = std::function<QString(bool sheet)>;

    frmPreview(QPrinter& printer, Title title, bool withPicture, Draw draw,
               QWidget* parent = nullptr);
    ~frmPreview() override;

    QPrintPreviewWidget* preview;
    QPushButton* cmdFit;
    QPushButton* cmdFitWidth;
    QPushButton* cmdZoomIn;
    QPushButton* cmdZoomOut;
    QCheckBox* chkPicture;
    // Both cards on one sheet: the printer's paper turns landscape while it is ticked.
    QCheckBox* chkSheet;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    // The paper and how far in from its edges the printer can print.
    QLabel* lblPaper;
    // Why the page cannot be drawn, when it cannot; empty otherwise.
    QLabel* lblProblem;

    // What the preview draws on each paint request.
    void paintPage(QPrinter* printer);
    void done(int result) override;

    // "用紙 A4（210 × 297 mm）・印刷できる範囲は端から 左 6.35・上 6.35・右 6.35・下 6.35 mm"
    static QString paperText(const QPrinter& printer);

private:
    void showSheet(bool sheet);

    QPrinter& m_printer;
    Title m_title;
    Draw m_draw;
    std::unique_ptr<SheetPaper> m_sheetPaper;
};

} // namespace tavori
