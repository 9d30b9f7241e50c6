/*
 * Makes a disc label or a DVD insert from the command line, as a PDF or as a PNG of the same page,
 * and lists the sheet products. Both outputs start with prepare, which checks the options, opens
 * the session and fills the CardPrint, and both paint it with paintCardSheet at their own
 * resolution. The bytes are gathered in memory and reach write only when complete, so a run that
 * ends in prepare leaves the output alone. The reason for a refusal goes to standard error, which
 * keeps standard output free for the result.
 */
#include "document/LabelDocument.h"
#include "platform/Metrics.h"
#include "render/CardPrint.h"
#include "render/CardSheetPainter.h"
#include "render/PrintSurface.h"
#include "render/SheetCatalogue.h"
#include "shell/BatchModes.h"
#include "shell/BatchOutput.h"
#include "shell/BatchSession.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cstdio>

namespace tavori {

namespace {
constexpr int PdfResolution = 1200;

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

QString sizeText(double v)
{
    // Two decimals are always written first, so the zeros cut off are those after the point:
    // 120.00 becomes 120 and 14.50 becomes 14.5, while the last zero of 120 itself stays.
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Reads the label as start-up does and lays its card out on the sheet the
// options ask for. Returns an exit status other than ExitDone when the run
// ends here, with the reason said.
int prepare(const BatchOptions& options, BatchSession& session, CardPrint& print)
{
    if (const QString refused = outputOverInput(options.output, options.argument);
        !refused.isEmpty()) {
        say(refused);
        return ExitUsage;
    }
    // Stays empty when no sheet product is named, and CardPrint::prepare is then given none. The
    // name is looked up before the label is opened, so a wrong one ends the run early.
    std::optional<SheetProduct> product;
    if (!options.sheetProduct.isEmpty()) {
        product = SheetCatalogue::load().find(options.sheetProduct);
        if (!product) {
            say(QStringLiteral("用紙「%1」はありません。--templates で一覧を確かめてください。")
                    .arg(options.sheetProduct));
            return ExitUsage;
        }
    }
    // Both must be set before open, which is where they are applied to the label.
    session.setFit(options.fit);
    session.setMusic(options.music);
    // open needs a side for the preview elements, but the card below is made from session.doc(),
    // so the "A" does not choose what is printed.
    const int status = session.open(options.argument, QStringLiteral("A"));
    if (status != ExitDone)
        return status;
    // Any value other than "dvd" gives the disc label.
    const CardKind kind = options.card == QLatin1String("dvd") ? CardKind::Dvd : CardKind::Disc;
    try {
        print =
            CardPrint::prepare(session.doc(), kind, product, options.positions, !options.noPicture);
    } catch (const PrintError& e) {
        // A card that cannot be laid out as asked counts as wrong usage, not as a failed write.
        say(e.message());
        return ExitUsage;
    }
    // Dropped text is only reported; the run goes on and can still end with ExitDone.
    if (const QString dropped = CardPrint::droppedText(print.card, kind); !dropped.isEmpty())
        say(dropped);
    return ExitDone;
}

int write(const BatchOptions& options, const QByteArray& bytes)
{
    const QString error = writeBatchOutput(options.output, bytes);
    if (error.isEmpty())
        return ExitDone;
    say(error);
    return ExitFailed;
}

QPageLayout pageOf(const CardSheet& sheet)
{
    // QPageSize gets the short side first and the orientation turns it: a landscape sheet of 297 ×
    // 210 mm is given as 210 × 297 and Landscape. The zero margins put the painter's origin at the
    // corner of the paper.
    const QSizeF portrait(std::min(sheet.paper.width(), sheet.paper.height()),
                          std::max(sheet.paper.width(), sheet.paper.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       sheet.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}
} // namespace

int runCardPdf(const BatchOptions& options)
{
    BatchSession session;
    CardPrint print;
    if (const int status = prepare(options, session, print); status != ExitDone)
        return status;
    // The whole PDF is made before the output is touched, so that a print that
    // fails part-way leaves nothing behind.
    QByteArray bytes;
    {
        // Leaving this block destroys the painter, the writer and the buffer in that order. The
        // PDF is finished when the painter ends, so bytes is complete only after the block.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and page layout must be set before the painter begins, as that starts the
        // first page. At 1200 dots per inch a width of 210 mm is about 9921 dots.
        writer.setResolution(PdfResolution);
        writer.setPageLayout(pageOf(print.sheet));
        writer.setCreator(QStringLiteral("TAVORI 2.2"));
        writer.setTitle(QFileInfo(session.state().strFileName).completeBaseName());
        QPainter painter(&writer);
        paintCardSheet(painter, print.sheet, print.card, print.picture, writer.logicalDpiX(),
                       writer.logicalDpiY());
    }
    return write(options, bytes);
}

int runCardPng(const BatchOptions& options)
{
    BatchSession session;
    CardPrint print;
    if (const int status = prepare(options, session, print); status != ExitDone)
        return status;
    // The page as the screen shows it at its size.
    const double k = Metrics::pixelsPerMm();
    // With k at 96 / 25.4, a sheet of 210 × 297 mm becomes 794 × 1123 pixels.
    QImage image(qRound(print.sheet.paper.width() * k), qRound(print.sheet.paper.height() * k),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // k is in pixels per millimetre, and times 25.4 it is the dots per inch paintCardSheet
        // takes, so the card is drawn at the scale the image was sized for.
        paintCardSheet(painter, print.sheet, print.card, print.picture, k * 25.4, k * 25.4);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Encoding into memory first means that a failure here ends the run before the output is
    // opened.
    if (!writer.write(image)) {
        say(QStringLiteral("%1: %2").arg(options.output, writer.errorString()));
        return ExitFailed;
    }
    return write(options, bytes);
}

int runTemplates(const BatchOptions&)
{
    // One product a line: its name, the card it takes, the label's size, the
    // number of positions, the paper and the maker's description, by tabs.
    QByteArray out;
    const SheetCatalogue catalogue = SheetCatalogue::load();
    for (const SheetProduct& p : catalogue.products()) {
        // A product that gives no card kind is left out, as the second field would have nothing to
        // name.
        const std::optional<CardKind> kind = p.cardKind();
        if (!kind)
            continue;
        // A disc shows its outer and inner diameter, as in 116/18, and any other shape its width
        // and height, as in 70x40.
        const QString size =
            p.shape == SheetProduct::Shape::Disc
                ? sizeText(p.outerDiameter) + QLatin1Char('/') + sizeText(p.innerDiameter)
                : sizeText(p.size.width()) + QStringLiteral("x") + sizeText(p.size.height());
        // simplified() turns tabs and line breaks within the description into single spaces, so it
        // cannot split the line or add a field.
        const QStringList fields{
            p.name(),
            CardKinds::key(*kind),
            size + QStringLiteral(" mm"),
            QString::number(p.positions().size()),
            sizeText(p.paper.width()) + QStringLiteral("x") + sizeText(p.paper.height()) +
                QStringLiteral(" mm"),
            p.description.simplified(),
        };
        out += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return ExitDone;
}

} // namespace tavori
