#include "shell/Commands.h"

#include "platform/Cancelled.h"
#include "render/PainterPrintSurface.h"
#include "render/PreviewPicture.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "shell/frmMain.h"

#include <QApplication>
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
            throw PrintError(QStringLiteral("No printer is installed."));
        return;
    }
    if (printer.printerName().isEmpty() ||
        QPrinterInfo::printerInfo(printer.printerName()).isNull())
        throw PrintError(
            QStringLiteral("The printer \"%1\" is not available.").arg(printer.printerName()));
}
} // namespace

void cmdPrint(frmMain& w, bool withPicture)
{
    RunState& state = w.state();
    const QString path = state.strPath;
    const QString fileName = state.strFileName;
    BusyCursor busy;

    const QString backupError = w.writeBackupLabelFile();
    if (!backupError.isEmpty()) {
        // The backup is a spare copy of a label that is still open; the card
        // the user asked for prints all the same.
        qWarning().noquote() << backupError;
    }
    state.strPath = path;
    state.strFileName = fileName;
    state.intWithPicture = withPicture ? -1 : 0;

    try {
        QPrinter& printer = w.printer();
        requireUsablePrinter(printer);
        PainterPrintSurface surface(printer);
        if (state.strSide == QLatin1String("A"))
            PrintFront(w.doc(), state, surface, *w.Picture1());
        else if (state.strSide == QLatin1String("B"))
            PrintRear(w.doc(), state, surface, *w.Picture1());
    } catch (const std::exception& e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        busy.restore();
        w.messages().show(QStringLiteral("プリンターのエラーです。"));
    }
}

void cmdPrintSet(frmMain& w)
{
    CommonDialog& dialog = w.CMDialog1();
    dialog.PrinterObject = &w.printer();
    try {
        dialog.setAction(CommonDialog::Printer);
    } catch (const Cancelled&) {
        // CancelError may still be on from another command; cancelling is silent here.
    } catch (const std::exception&) {
    }
}

} // namespace tavori
