#include "shell/Commands.h"

#include "dialogs/frmCalibrate.h"
#include "dialogs/frmCardPrint.h"
#include "dialogs/frmPreview.h"
#include "dialogs/frmSheetProduct.h"
#include "platform/Cancelled.h"
#include "render/CardPrint.h"
#include "render/CardSheetPainter.h"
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
#include <QPainter>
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

// The preview's title names where the print goes and the correction it uses.
QString printerWhere(const QPrinter& printer)
{
    const QString name = printer.outputFormat() == QPrinter::PdfFormat
                             ? QStringLiteral("PDF ファイル")
                             : printer.printerName();
    return QStringLiteral("%1 - %2").arg(name.isEmpty() ? QStringLiteral("プリンターなし") : name,
                                         calibrationOf(printer).summary());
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

// The disc label or the DVD insert the window shows instead of a side.
std::optional<CardKind> shownCard(Session& s)
{
    return s.window() ? s.window()->shownCard() : std::nullopt;
}

// Gives the printer the sheet's paper, the right way round, for as long as it
// lives; the paper printer set-up chose comes back after.
class CardSheetPaper
{
public:
    CardSheetPaper(QPrinter& printer, const CardSheet& sheet)
        : m_printer(printer), m_saved(printer.pageLayout())
    {
        const QSizeF portrait(std::min(sheet.paper.width(), sheet.paper.height()),
                              std::max(sheet.paper.width(), sheet.paper.height()));
        printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
        printer.setPageOrientation(sheet.landscape() ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
    }
    ~CardSheetPaper() { m_printer.setPageLayout(m_saved); }
    CardSheetPaper(const CardSheetPaper&) = delete;
    CardSheetPaper& operator=(const CardSheetPaper&) = delete;

private:
    QPrinter& m_printer;
    QPageLayout m_saved;
};

// The card made and laid out on the chosen sheet; throws PrintError.
CardPrint prepareCard(Session& s, CardKind kind, const CardPrintChoice& choice, bool withPicture)
{
    QList<int> positions;
    if (!choice.positions.isEmpty()) {
        QString error;
        const std::optional<QList<int>> read = CardSheet::readPositions(choice.positions, &error);
        if (!read)
            throw PrintError(error);
        positions = *read;
    }
    std::optional<SheetProduct> product;
    if (!choice.product.isEmpty()) {
        product = choice.sheetProduct();
        if (!product)
            throw PrintError(QStringLiteral("用紙「%1」が見つかりません。").arg(choice.product));
    }
    return CardPrint::prepare(s.doc(), kind, product, positions, withPicture);
}

// Paints the card's sheet on the printer (or the preview's page) where the
// printer's calibration says, the printer given the sheet's paper first.
void printCardOn(const CardPrint& print, QPrinter& printer)
{
    CardSheetPaper paper(printer, print.sheet);
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("印刷を始められません。"));
    painter.setTransform(calibrationOf(printer).deviceTransform(printer));
    paintCardSheet(painter, print.sheet, print.card, print.picture, printer.logicalDpiX(),
                   printer.logicalDpiY(), paperOrigin(printer));
    painter.end();
}

// Asks where the card goes; nothing when the user cancels.
std::optional<CardPrintChoice> chooseCardSheet(Session& s, CardKind kind)
{
    frmCardPrint dialog(
        s.messages(), kind,
        [&s] {
            frmSheetProduct products(s.messages(), s.window());
            s.modal().runModal(products);
        },
        s.window());
    if (s.modal().runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

void printCard(Session& s, CardKind kind, const CardPrintChoice& choice, bool withPicture)
{
    runLabelPrint(s, withPicture, [&](const RunState&, QPrinter& printer) {
        printCardOn(prepareCard(s, kind, choice, withPicture), printer);
    });
    // The window shows the disc in the size of the sheet chosen.
    if (s.window())
        s.ShowSide();
}

void previewCard(Session& s, CardKind kind)
{
    const std::optional<CardPrintChoice> choice = chooseCardSheet(s, kind);
    if (!choice)
        return;
    QPrinter& printer = s.printer();
    const QString where = printerWhere(printer);
    const QString what =
        CardKinds::caption(kind) +
        (choice->product.isEmpty() ? QString() : QStringLiteral("・") + choice->product);
    const frmPreview::Title title = [where, what](bool) {
        return QStringLiteral("印刷プレビュー（%1）- %2").arg(what, where);
    };
    const frmPreview::Draw draw = [&s, kind, choice](QPrinter& device, bool withPicture, bool) {
        printCardOn(prepareCard(s, kind, *choice, withPicture), device);
    };
    std::optional<CardSheetPaper> paper;
    try {
        // The preview shows the sheet's paper from the start.
        paper.emplace(printer, prepareCard(s, kind, *choice, false).sheet);
    } catch (const ReadableError& e) {
        showPrintFailure(s.messages(), e);
        return;
    }
    frmPreview dialog(printer, title, s.state().intWithPicture == -1, draw, s.window());
    // Both cards on one sheet is the front and rear cards' print.
    dialog.chkSheet->setChecked(false);
    dialog.chkSheet->hide();
    const bool accepted = s.modal().runModal(dialog) == QDialog::Accepted;
    const bool withPicture = dialog.chkPicture->isChecked();
    paper.reset();
    if (accepted)
        printCard(s, kind, *choice, withPicture);
}
} // namespace

void cmdPrint(Session& s, bool withPicture)
{
    if (const std::optional<CardKind> kind = shownCard(s)) {
        if (const std::optional<CardPrintChoice> choice = chooseCardSheet(s, *kind))
            printCard(s, *kind, *choice, withPicture);
        return;
    }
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
    if (const std::optional<CardKind> kind = shownCard(s)) {
        previewCard(s, *kind);
        return;
    }
    QPrinter& printer = s.printer();
    const QString where = printerWhere(printer);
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
                          QStringLiteral("プリンター: %1　かけている調整: %2")
                              .arg(name, calibration.summary()));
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
