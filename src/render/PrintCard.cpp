/*
 * Prints a card on one page of the surface: frame, seal lines, spine titles, title, index and
 * illustration. Front and rear run the same steps, and a CardSide supplies the segments, the line
 * positions and the band tops. The surface keeps its font, colour, clip and scale from one step to
 * the next, so each step relies on what was set before it and the order counts. A PrintError
 * leaves through these functions and EndDoc is then not reached.
 */
#include "document/LabelDocument.h"
#include "document/Numbers.h"
#include "document/RunState.h"
#include "platform/SystemColors.h"
#include "render/CardGeometry.h"
#include "render/LinePrinting.h"
#include "render/PreviewPicture.h"
#include "render/PrintFront.h"
#include "render/PrintRear.h"
#include "render/PrintSurface.h"
#include "render/TextBands.h"

namespace tavori {

using namespace CardGeometry;

namespace {

// Set once for the seal lines and spine titles together, since standardLine sets no font or colour
// of its own.
void standardFontSet(const LabelDocument& doc, PrintSurface& surface)
{
    surface.setFontName(doc.strStdFont);
    surface.setFontSize(doc.intStdSize);
    surface.setFontBold(doc.intStdBold);
    surface.setFontItalic(doc.intStdItalic);
    surface.setForeColor(doc.lngStdColor);
}

// strRear at (5.5, y), in the form that ends the line.
void standardLine(const LabelDocument& doc, PrintSurface& surface, double y)
{
    surface.setCurrentX(ColumnLeft);
    surface.setCurrentY(y);
    surface.setClip(TextBands::lineBand(y));
    surface.Print(doc.strRear);
    // Lifted again so that the next step is not cut to this line's band.
    surface.setClip(std::nullopt);
}

// The index flowed into the columns of its fit, each column cut at its edges
// so that no line reaches into the next; lines past the last column are not
// printed.
void fittedIndex(PrintSurface& surface, const QStringList& lines, const IndexFit& fit)
{
    // Name, bold and italic stay as the caller set them. The size has to be in force before
    // TextWidth measures the lines below.
    surface.setFontSize(fit.points);
    const qsizetype shown = lines.size() - fit.lostLines;
    for (qsizetype first = 0; first < shown && fit.rows > 0; first += fit.rows) {
        const QRectF cell = fit.cell(first);
        surface.setClip(QRectF(cell.left(), fit.band.top(), cell.width(), fit.band.height()));
        for (qsizetype i = first; i < std::min(shown, first + fit.rows); ++i) {
            const QString line = fittedText(lines.at(i));
            // An empty line still keeps its row, because each line's place comes from its index
            // and not from the line printed before it.
            if (line.isEmpty())
                continue;
            surface.setCurrentY(fit.cell(i).top());
            surface.setCurrentX(fit.lineLeftMm(i, surface.TextWidth(line)));
            surface.PrintOn(line);
        }
    }
}

void titleAndIndex(const LabelDocument& doc, PrintSurface& surface, const BandTops& bands)
{
    // A back colour of white or the system's window background is not painted, and the paper shows
    // instead.
    if (doc.lngTitleBackColor != SystemColors::WindowBackground &&
        doc.lngTitleBackColor != 0xFFFFFF) {
        surface.setForeColor(doc.lngTitleBackColor);
        surface.setFillColor(doc.lngTitleBackColor);
        surface.setFillStyle(0);
        // Filled before the title is printed, which it would otherwise cover.
        surface.LineFilledBox(ColumnLeft, bands.T, ColumnRight, bands.T + TitleBandHeight);
    }

    // Needed after the fill, which leaves the fore colour at the back colour.
    surface.setForeColor(doc.lngTitleColor);
    // An alignment outside 0 to 2 prints no title; the index has its own test below and can still
    // print.
    if (doc.intTitleAlign >= 0 && doc.intTitleAlign <= 2) {
        // With the band top at 10 and an offset of 3 the first title line starts at 13.
        surface.setCurrentY(bands.T + double(doc.sngTitlePos));
        surface.setFontName(doc.strTitleFont);
        surface.setFontSize(doc.intTitleSize);
        surface.setFontBold(doc.intTitleBold);
        surface.setFontItalic(doc.intTitleItalic);
        surface.setClip(TextBands::titleBand(bands));
        PrintLines(surface, doc.strTitle, doc.intTitleAlign);
        surface.setClip(std::nullopt);
    }

    // The index's bold and italic are set before its name and size.
    surface.setForeColor(doc.lngIndexColor);
    surface.setFontBold(doc.intIndexBold);
    surface.setFontItalic(doc.intIndexItalic);
    if (doc.intIndexAlign >= 0 && doc.intIndexAlign <= 2) {
        surface.setCurrentY(bands.I);
        surface.setFontName(doc.strIndexFont);
        surface.setFontSize(doc.intIndexSize);
        const QRectF band = TextBands::indexBand(bands);
        surface.setClip(band);
        const IndexFit fit = TextBands::indexFit(doc, band);
        if (fit.unchanged)
            PrintLines(surface, doc.strIndex, doc.intIndexAlign);
        else
            fittedIndex(surface, indexLines(doc.strIndex), fit);
        // Clears the band's clip or, after fittedIndex, the clip of its last column.
        surface.setClip(std::nullopt);
    }
}

// Rounds to a whole number that fits 16 bits, -32768 to 32767. A value beyond that, such as 40000,
// throws a PrintError that names the edge or side and gives the value to one decimal.
double wholePixels(double value, const char* what)
{
    const std::optional<qint16> v = roundToInt16(value);
    if (!v)
        throw PrintError(QStringLiteral("挿絵の%1 %2 デバイスピクセルが用紙に収まりません。")
                             .arg(QString::fromUtf8(what))
                             .arg(value, 0, 'f', 1));
    return *v;
}

// The picture of the preview box stretched to the box's size over its band, in
// whole device pixels.
void illustration(PrintSurface& surface, const PreviewPicture& Picture1, double top)
{
    // The surface stays in pixels afterwards, so anything placed in millimetres has to be printed
    // before this step; PrintCard sets millimetres anew for the next card.
    surface.setScaleMode(PrintSurface::Pixels);
    // At 600 dots per inch a pixel is 2.4 twips, so a millimetre comes to about 23.6 pixels. Each
    // axis has its own factor, as a printer's two resolutions may differ.
    const double kx = TwipsPerMm / surface.TwipsPerPixelX();
    const double ky = TwipsPerMm / surface.TwipsPerPixelY();
    const double x = wholePixels(PictureLeft * kx, "左端");
    const double y = wholePixels(top * ky, "上端");
    const double w = wholePixels(Picture1.widthMm() * kx, "幅");
    const double h = wholePixels(Picture1.heightMm() * ky, "高さ");
    surface.PaintPicture(Picture1.picture(), x, y, w, h);
}

// Both cards print by the same steps over their own numbers.
void PrintCard(const CardSide& card, const LabelDocument& doc, const RunState& state,
               PrintSurface& surface, const PreviewPicture& Picture1)
{
    surface.setScaleMode(PrintSurface::Millimetres);

    // The frame takes whatever ForeColor the surface holds; a style of 0 asks
    // for DrawStyle -1, which the surface refuses.
    try {
        // The label counts its styles from 1 and the surface from 0, so label styles 1 to 7 become
        // 0 to 6.
        surface.setDrawStyle(doc.intBorderStyle - 1);
    } catch (const PrintError&) {
        // Said in the label's own numbers, not the surface's.
        throw PrintError(QStringLiteral("枠線の種類 %1 は使えません。枠線の種類は 1 から 7 です。")
                             .arg(doc.intBorderStyle));
    }
    for (const Segment& s : card.frame)
        surface.Line(s.x1, s.y1, s.x2, s.y2);
    // Put back so that later drawing does not take on the frame's line style.
    surface.setDrawStyle(0);

    standardFontSet(doc, surface);
    // A count of 1 prints the top seal line alone, 2 prints both, and any other count none.
    if (doc.intSealCount == 1 || doc.intSealCount == 2)
        standardLine(doc, surface, card.seals.top);
    if (doc.intSealCount == 2)
        standardLine(doc, surface, card.seals.bottom);
    if (card.spines) {
        standardLine(doc, surface, card.spines->top);
        standardLine(doc, surface, card.spines->bottom);
    }

    const BandTops bands = card.bands(doc.intLayout);
    titleAndIndex(doc, surface, bands);
    if (state.intWithPicture == -1)
        illustration(surface, Picture1, bands.P);
    surface.EndDoc();
}

} // namespace

void PrintFront(const LabelDocument& doc, const RunState& state, PrintSurface& surface,
                const PreviewPicture& Picture1)
{
    PrintCard(frontCard(), doc, state, surface, Picture1);
}

void PrintRear(const LabelDocument& doc, const RunState& state, PrintSurface& surface,
               const PreviewPicture& Picture1)
{
    PrintCard(rearCard(), doc, state, surface, Picture1);
}

} // namespace tavori
