/*
 * Works out where each text of a card stands and measures what of it falls outside. The band
 * functions turn the card's tops into rectangles of the common column; lostOnCard lays each text
 * out with its own font, compares it with its band and collects the losses, which report turns
 * into lines for the user and total adds up. What is drawn must use the same bands and fonts, or
 * the reported losses no longer match the print.
 */
#include "render/TextBands.h"

#include "document/LabelDocument.h"
#include "render/TextLayout.h"

namespace tavori::TextBands {

using namespace CardGeometry;

QRectF indexBand(const BandTops& bands)
{
    return QRectF(ColumnLeft, bands.I, ColumnWidth, IndexBandHeight);
}

QRectF titleBand(const BandTops& bands)
{
    return QRectF(ColumnLeft, bands.T, ColumnWidth, TitleBandHeight);
}

double titleTop(const LabelDocument& doc, const BandTops& bands)
{
    // The title's offset moves its first line but not its band, so a large offset pushes text out
    // of the band and shows up as a loss.
    return bands.T + double(doc.sngTitlePos);
}

QRectF lineBand(double y)
{
    return QRectF(ColumnLeft, y, ColumnWidth, LineBandHeight);
}

IndexFit indexFit(const LabelDocument& doc, const QRectF& band)
{
    const TextLayout layout(doc.strIndexFont, doc.intIndexSize, doc.intIndexBold != 0,
                            doc.intIndexItalic != 0);
    // With fitting off, the index keeps the document's size and the full band width as its one
    // column.
    if (doc.intIndexFit == 0) {
        IndexFit fit;
        fit.points = doc.intIndexSize;
        fit.band = band;
        fit.align = doc.intIndexAlign;
        fit.columnWidthMm = band.width();
        fit.lineSpacingMm = layout.lineSpacingMm();
        return fit;
    }
    return fitIndex(indexLines(doc.strIndex), layout, doc.intIndexSize, band, doc.intIndexAlign);
}

QList<Loss> lostOnCard(const LabelDocument& doc, const CardSide& card, TextPlacement placement)
{
    QList<Loss> losses;
    // Texts that lose nothing are left out, so an empty list means that everything fits.
    const auto add = [&](const char* element, const QRectF& band, const TextLoss& loss) {
        if (loss.any())
            losses.append(Loss{QString::fromLatin1(element), band, loss});
    };
    const TextLayout standard(doc.strStdFont, doc.intStdSize, doc.intStdBold != 0,
                              doc.intStdItalic != 0);
    const auto line = [&](const char* element, double y) {
        // Seals and spines share the rear text and the standard font, and y is both the band's top
        // and the text's.
        add(element, lineBand(y), lostText(doc.strRear, standard, lineBand(y), y, 0, placement));
    };
    // A count of 1 has the top line only, 2 has both, and any other value has none.
    if (doc.intSealCount == 1 || doc.intSealCount == 2)
        line("seal", card.seals.top);
    if (doc.intSealCount == 2)
        line("seal", card.seals.bottom);
    if (card.spines) {
        line("spine", card.spines->top);
        line("spine", card.spines->bottom);
    }

    const BandTops bands = card.bands(doc.intLayout);
    // Any other alignment leaves the title out of the reckoning.
    if (doc.intTitleAlign >= 0 && doc.intTitleAlign <= 2) {
        const TextLayout title(doc.strTitleFont, doc.intTitleSize, doc.intTitleBold != 0,
                               doc.intTitleItalic != 0);
        add("title", titleBand(bands),
            lostText(doc.strTitle, title, titleBand(bands), titleTop(doc, bands), doc.intTitleAlign,
                     placement));
    }
    if (doc.intIndexAlign >= 0 && doc.intIndexAlign <= 2) {
        const QRectF band = indexBand(bands);
        const IndexFit fit = indexFit(doc, band);
        // An unchanged index is measured at its own size; a fitted one brings the losses counted
        // during fitting.
        if (fit.unchanged) {
            const TextLayout index(doc.strIndexFont, doc.intIndexSize, doc.intIndexBold != 0,
                                   doc.intIndexItalic != 0);
            add("index", band,
                lostText(doc.strIndex, index, band, band.top(), doc.intIndexAlign, placement));
        } else {
            add("index", band, TextLoss{fit.lostLines, fit.lostChars});
        }
    }
    return losses;
}

QString report(const QList<Loss>& losses)
{
    QStringList lines;
    for (const Loss& l : losses) {
        QString name = QStringLiteral("インデックス");
        if (l.element == QLatin1String("title"))
            name = QStringLiteral("タイトル");
        else if (l.element == QLatin1String("spine"))
            name = QStringLiteral("背表紙");
        else if (l.element == QLatin1String("seal"))
            name = QStringLiteral("シール");
        lines.append(name + QStringLiteral(": ") + lossMessage(l.loss));
    }
    return lines.join(QLatin1Char('\n'));
}

TextLoss total(const QList<Loss>& losses)
{
    TextLoss sum;
    for (const Loss& l : losses)
        sum += l.loss;
    return sum;
}

} // namespace tavori::TextBands
