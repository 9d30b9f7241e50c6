#include "shell/Commands.h"

#include "dialogs/frmCalibrate.h"
#include "dialogs/frmPreview.h"
#include "platform/Cancelled.h"
#include "render/PainterPrintSurface.h"
#include "render/PreviewPicture.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "render/PrintSheet.h"
#include "render/PrintTestPage.h"
#include "render/PrinterCalibration.h"
#include "render/TextBands.h"
#include "shell/Session.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtDebug>

namespace tavori {

namespace {
// The busy pointer over the whole program for as long as the print runs; it
// never stays on, whatever ends the print.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Qt quietly turns a printer into a PDF writer with no file when the system
// has no printer; that must fail like any other missing printer. A PDF file
// the user chose in printer set-up is a printer like any other.
void requireUsablePrinter(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            throw PrintError(QStringLiteral("プリンターが設定されていません。"));
        return;
    }
    if (printer.printerName().isEmpty() ||
        QPrinterInfo::printerInfo(printer.printerName()).isNull())
        throw PrintError(
            QStringLiteral("プリンター「%1」が使えません。").arg(printer.printerName()));
}

// The printer error message, with the reason the print failed beneath it.
void showPrintFailure(MessageBoxes& messages, const ReadableError& error)
{
    Message message{QStringLiteral("プリンターのエラーです。")};
    message.detail = error.message();
    messages.show(message);
}

// Where the printer's drawing origin lies on the paper, in millimetres: the
// top-left of its printable area unless it draws on the full page.
QPointF paperOrigin(const QPrinter& printer)
{
    if (printer.fullPage())
        return {};
    return printer.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
}

// The calibration for the printer; a PDF file chosen in printer set-up is
// never shifted.
PrinterCalibration calibrationOf(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {};
    return PrinterCalibration::load(printer.printerName());
}

// A surface on the printer that puts the page where the printer's
// calibration says.
class CalibratedSurface : public PainterPrintSurface
{
public:
    CalibratedSurface(QPrinter& printer, const PrinterCalibration& calibration)
        : PainterPrintSurface(printer)
    {
        setPageTransform(calibration.deviceTransform(printer));
    }
    explicit CalibratedSurface(QPrinter& printer)
        : CalibratedSurface(printer, calibrationOf(printer))
    {
    }
};

// The shown side's own print.
void printShownSide(Session& s, const RunState& state, PrintSurface& surface)
{
    if (state.strSide == QLatin1String("A"))
        PrintFront(s.doc(), state, surface, *s.window()->Picture1());
    else if (state.strSide == QLatin1String("B"))
        PrintRear(s.doc(), state, surface, *s.window()->Picture1());
}

void printSheetOn(Session& s, const RunState& state, QPrinter& printer)
{
    SheetPaper paper(printer);
    CalibratedSurface surface(printer);
    PrintSheet(s.doc(), state, surface, *s.window()->Picture1(), paperOrigin(printer),
               state.strFileName, QDate::currentDate());
}

// Before a print: when some text of the cards falls outside its band, the
// user hears what and how much, and may print all the same or stop there.
bool passesLossWarning(Session& s, bool sheet)
{
    QList<TextBands::Loss> losses;
    const bool front = s.state().strSide == QLatin1String("A");
    const bool rear = s.state().strSide == QLatin1String("B");
    if (sheet || front)
        losses += TextBands::lostOnCard(s.doc(), CardGeometry::frontCard(), TextPlacement::Printed);
    if (sheet || rear)
        losses += TextBands::lostOnCard(s.doc(), CardGeometry::rearCard(), TextPlacement::Printed);
    if (losses.isEmpty())
        return true;
    const MsgAnswer answer = s.messages().show(
        Message{TextBands::report(losses) + QStringLiteral("\n\nこのまま印刷しますか？"), QString(),
                MsgIcon::Exclamation, MsgButtons::OkCancel});
    return answer == MsgAnswer::Ok;
}

// The steps of every print of the label: the busy pointer, the spare copy,
// the choice of illustration, the printer's checks and the printer error
// message when the page cannot be printed.
void runLabelPrint(Session& s, bool withPicture,
                   const std::function<void(const RunState&, QPrinter&)>& print)
{
    RunState& state = s.state();
    const QString path = state.strPath;
    const QString fileName = state.strFileName;
    BusyCursor busy;

    const QString backupError = s.writeBackupLabelFile();
    if (!backupError.isEmpty()) {
        // The backup is a spare copy of a label that is still open; the card
        // the user asked for prints all the same.
        qWarning().noquote() << backupError;
    }
    state.strPath = path;
    state.strFileName = fileName;
    state.intWithPicture = withPicture ? -1 : 0;

    try {
        QPrinter& printer = s.printer();
        requireUsablePrinter(printer);
        print(state, printer);
    } catch (const ReadableError& e) {
        busy.restore();
        showPrintFailure(s.messages(), e);
    }
}

QString sideName(const RunState& state)
{
    return state.strSide == QLatin1String("B") ? QStringLiteral("裏面") : QStringLiteral("表面");
}
} // namespace

void cmdPrint(Session& s, bool withPicture)
{
    if (!passesLossWarning(s, false))
        return;
    runLabelPrint(s, withPicture, [&s](const RunState& state, QPrinter& printer) {
        CalibratedSurface surface(printer);
        printShownSide(s, state, surface);
    });
}

void cmdPrintSheet(Session& s, bool withPicture)
{
    if (!passesLossWarning(s, true))
        return;
    runLabelPrint(s, withPicture, [&s](const RunState& state, QPrinter& printer) {
        printSheetOn(s, state, printer);
    });
}

void cmdPrintPreview(Session& s)
{
    QPrinter& printer = s.printer();
    const QString name = printer.outputFormat() == QPrinter::PdfFormat
                             ? QStringLiteral("PDF ファイル")
                             : printer.printerName();
    const QString where = QStringLiteral("%1 - %2").arg(
        name.isEmpty() ? QStringLiteral("プリンターなし") : name, calibrationOf(printer).summary());
    const QString side = sideName(s.state());
    const frmPreview::Title title = [where, side](bool sheet) {
        return QStringLiteral("印刷プレビュー（%1）- %2")
            .arg(sheet ? QStringLiteral("両面を1枚に") : side, where);
    };
    // Drawing for the preview touches neither the label nor the run state: it
    // draws again whenever the view changes.
    const frmPreview::Draw draw = [&s](QPrinter& device, bool withPicture, bool sheet) {
        RunState state = s.state();
        state.intWithPicture = withPicture ? -1 : 0;
        if (sheet) {
            printSheetOn(s, state, device);
            return;
        }
        CalibratedSurface surface(device);
        printShownSide(s, state, surface);
    };
    frmPreview dialog(printer, title, s.state().intWithPicture == -1, draw, s.window());
    if (s.modal().runModal(dialog) != QDialog::Accepted)
        return;
    if (dialog.chkSheet->isChecked())
        cmdPrintSheet(s, dialog.chkPicture->isChecked());
    else
        cmdPrint(s, dialog.chkPicture->isChecked());
}

void cmdCalibrate(Session& s)
{
    QPrinter& printer = s.printer();
    const QString name = printer.printerName();
    // Calibration belongs to a printer; a PDF file is never shifted.
    if (printer.outputFormat() != QPrinter::NativeFormat || name.isEmpty()) {
        s.messages().show(QStringLiteral("調整するプリンターがありません。"
                                         "「プリンタの設定」でプリンターを選んでください。"));
        return;
    }
    const auto testPrint = [&s, name](const PrinterCalibration& calibration) {
        BusyCursor busy;
        try {
            QPrinter& device = s.printer();
            requireUsablePrinter(device);
            CalibratedSurface surface(device, calibration);
            PrintTestPage(surface, paperOrigin(device),
                          QStringLiteral("プリンター: %1　%2").arg(name, calibration.summary()));
        } catch (const ReadableError& e) {
            busy.restore();
            showPrintFailure(s.messages(), e);
        }
    };
    frmCalibrate dialog(s.messages(), name, testPrint, s.window());
    s.modal().runModal(dialog);
}

void cmdPrintSet(Session& s)
{
    CommonDialog& dialog = s.CMDialog1();
    dialog.PrinterObject = &s.printer();
    try {
        dialog.setAction(CommonDialog::Printer);
    } catch (const Cancelled&) {
        // CancelError may still be on from another command; cancelling is silent here.
    } catch (const ReadableError& e) {
        s.messages().show(e.message());
    }
}

} // namespace tavori
