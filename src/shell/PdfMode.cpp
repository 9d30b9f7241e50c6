/*
 * Prints a label to a one-page PDF, either one card on portrait A4 or both on landscape A4. The
 * batch run refuses an output that clashes with its input, opens the label in a batch session,
 * reports text that will be lost, and then calls one of the two print functions. Both hand a draw
 * step to a shared writer, which builds the page in memory and only then sends the bytes to the
 * output. Failures travel up as exceptions and become messages and exit statuses in the batch run.
 */
#include "shell/PdfMode.h"

#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "render/PainterPrintSurface.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "render/PrintSheet.h"
#include "render/TextBands.h"
#include "shell/BatchModes.h"
#include "shell/BatchOutput.h"
#include "shell/BatchSession.h"
#include "shell/frmMain.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <cstdio>
#include <functional>

namespace tavori {

namespace {
// Writes one page of Qt's PDF through the draw step.
void writePdf(const QString& path, const RunState& state, QPageLayout::Orientation orientation,
              const std::function<void(QPdfWriter&)>& draw)
{
    // The whole PDF is made before the output is touched, so that a print that
    // fails part-way leaves nothing behind.
    QByteArray bytes;
    {
        // The inner block destroys the writer before the buffer it writes to, and both before the
        // bytes are used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // In dots per inch: one millimetre is 1200 / 25.4, about 47.2 dots, so the 210 mm width of
        // portrait A4 is about 9921 dots.
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("TAVORI " TAVORI_VERSION));
        // Only the last suffix is dropped: a file named a.b.c gives the title a.b.
        writer.setTitle(QFileInfo(state.strFileName).completeBaseName());
        draw(writer);
    }
    const QString error = writeBatchOutput(path, bytes);
    if (!error.isEmpty())
        throw BatchOutputError(error);
}
} // namespace

void printCardPdf(const LabelDocument& doc, const RunState& state, const PreviewPicture& Picture1,
                  const QString& path)
{
    writePdf(path, state, QPageLayout::Portrait, [&](QPdfWriter& writer) {
        PainterPrintSurface surface(writer);
        // Any side other than "B" prints the front card.
        if (state.strSide == QLatin1String("B"))
            PrintRear(doc, state, surface, Picture1);
        else
            PrintFront(doc, state, surface, Picture1);
    });
}

void printSheetPdf(const LabelDocument& doc, const RunState& state, const PreviewPicture& Picture1,
                   const QString& path, const QDate& date)
{
    writePdf(path, state, QPageLayout::Landscape, [&](QPdfWriter& writer) {
        PainterPrintSurface surface(writer);
        // The page has no margins, so the drawing origin is the paper's corner and the offset is
        // zero.
        PrintSheet(doc, state, surface, Picture1, QPointF(), state.strFileName, date);
    });
}

int runPdf(const BatchOptions& options)
{
    // A disc or insert card has its own run, which leaves before the check and the session below.
    if (!options.card.isEmpty())
        return runCardPdf(options);
    if (const QString refused = outputOverInput(options.output, options.argument);
        !refused.isEmpty()) {
        std::fprintf(stderr, "%s\n", refused.toUtf8().constData());
        return ExitUsage;
    }
    BatchSession session;
    session.setFit(options.fit);
    session.setMusic(options.music);
    const int status = session.open(options.argument, options.side);
    if (status != ExitDone)
        return status;
    RunState& state = session.state();
    state.intWithPicture = options.noPicture ? 0 : -1;
    // What the print command asks about, a batch run says and prints all the same.
    QList<TextBands::Loss> losses;
    // A sheet carries both cards, so both are checked whatever side is set; otherwise only the
    // side being printed is. The losses do not alter the exit status.
    if (options.sheet || state.strSide == QLatin1String("A"))
        losses +=
            TextBands::lostOnCard(session.doc(), CardGeometry::frontCard(), TextPlacement::Printed);
    if (options.sheet || state.strSide == QLatin1String("B"))
        losses +=
            TextBands::lostOnCard(session.doc(), CardGeometry::rearCard(), TextPlacement::Printed);
    if (!losses.isEmpty())
        std::fprintf(stderr, "%s\n", TextBands::report(losses).toUtf8().constData());
    try {
        if (options.sheet)
            printSheetPdf(session.doc(), state, session.Picture1(), options.output,
                          QDate::currentDate());
        else
            printCardPdf(session.doc(), state, session.Picture1(), options.output);
    } catch (const PrintError& e) {
        // A PrintError thrown while drawing comes before the output is written, so an earlier file
        // there is still untouched.
        std::fprintf(stderr, "プリンターのエラーです。\n%s\n", qPrintable(e.message()));
        return ExitFailed;
    } catch (const BatchOutputError& e) {
        // The card was made; only the file could not be written.
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return ExitFailed;
    }
    return ExitDone;
}

} // namespace tavori
