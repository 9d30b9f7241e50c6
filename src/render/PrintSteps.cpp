/*
 * Turns the label's stored fonts, colours and alignments into calls on a PrintSurface, for the
 * parts both cards share. The surface keeps each setting until it is set again, so the order of
 * the calls matters, and a step leaves its settings behind for the next one. Values the surface
 * refuses come out as PrintError, which these steps let pass to the caller.
 */
#include "render/PrintSteps.h"

#include "document/LabelDocument.h"
#include "document/Numbers.h"
#include "platform/SystemColors.h"
#include "render/LinePrinting.h"
#include "render/PreviewPicture.h"
#include "render/PrintSurface.h"

namespace tavori::PrintSteps {

void frameStyle(const LabelDocument& doc, PrintSurface& surface)
{
    // The label counts line styles from 1 and the surface from 0: 1 becomes solid (0), and 7
    // becomes 6, the highest the surface takes.
    surface.setDrawStyle(doc.intBorderStyle - 1);
}

void standardFontSet(const LabelDocument& doc, PrintSurface& surface)
{
    surface.setFontName(doc.strStdFont);
    surface.setFontSize(doc.intStdSize);
    surface.setFontBold(doc.intStdBold);
    surface.setFontItalic(doc.intStdItalic);
    surface.setForeColor(doc.lngStdColor);
}

void spineLine(const LabelDocument& doc, PrintSurface& surface, double y)
{
    // Set for every line, because Print leaves CurrentX at 0 and not at the column.
    surface.setCurrentX(CardGeometry::ColumnLeft);
    surface.setCurrentY(y);
    surface.Print(doc.strRear);
}

void titleAndIndex(const LabelDocument& doc, PrintSurface& surface, const BandTops& bands)
{
    if (doc.lngTitleBackColor != SystemColors::WindowBackground &&
        doc.lngTitleBackColor != 0xFFFFFF) {
        surface.setForeColor(doc.lngTitleBackColor);
        surface.setFillColor(doc.lngTitleBackColor);
        // A surface starts with fill style 1, transparent, so solid has to be asked for.
        surface.setFillStyle(0);
        surface.LineFilledBox(CardGeometry::ColumnLeft, bands.T, CardGeometry::ColumnRight,
                              bands.T + CardGeometry::TitleBandHeight);
    }

    // The back box may have left its own colour in ForeColor, so the title's colour is set after
    // it.
    surface.setForeColor(doc.lngTitleColor);
    // With an alignment outside 0 to 2 the title is left out, and its font and position are not
    // set either.
    if (doc.intTitleAlign >= 0 && doc.intTitleAlign <= 2) {
        surface.setCurrentY(bands.T + double(doc.sngTitlePos));
        surface.setFontName(doc.strTitleFont);
        surface.setFontSize(doc.intTitleSize);
        surface.setFontBold(doc.intTitleBold);
        surface.setFontItalic(doc.intTitleItalic);
        PrintLines(surface, doc.strTitle, doc.intTitleAlign);
    }

    // The index's bold and italic are set before its name and size.
    surface.setForeColor(doc.lngIndexColor);
    // These two take effect even when the index itself is not printed, and stay in force for
    // whatever prints next.
    surface.setFontBold(doc.intIndexBold);
    surface.setFontItalic(doc.intIndexItalic);
    if (doc.intIndexAlign >= 0 && doc.intIndexAlign <= 2) {
        surface.setCurrentY(bands.I);
        surface.setFontName(doc.strIndexFont);
        surface.setFontSize(doc.intIndexSize);
        PrintLines(surface, doc.strIndex, doc.intIndexAlign);
    }
}

namespace {
double wholePixels(double value, const char* what)
{
    // Without a 16-bit result there is no usable position or size, so the print stops here instead
    // of placing the picture wrongly.
    const std::optional<qint16> v = roundToInt16(value);
    if (!v)
        throw PrintError(QStringLiteral("The illustration's %1 of %2 device pixels does not fit "
                                        "the page.")
                             .arg(QLatin1String(what))
                             .arg(value, 0, 'f', 1));
    return *v;
}
} // namespace

void illustration(PrintSurface& surface, const PreviewPicture& Picture1, double top)
{
    // The surface stays in pixels afterwards; a caller that goes on in millimetres must set the
    // scale mode again.
    surface.setScaleMode(PrintSurface::Pixels);
    // Pixels per millimetre, per axis, as the two resolutions may differ. At 600 dpi a pixel is
    // 2.4 twips, which gives about 23.6 pixels per millimetre.
    const double kx = CardGeometry::TwipsPerMm / surface.TwipsPerPixelX();
    const double ky = CardGeometry::TwipsPerMm / surface.TwipsPerPixelY();
    // All four values are worked out before PaintPicture, so one that does not fit throws before
    // the picture is drawn.
    const double x = wholePixels(CardGeometry::PictureLeft * kx, "left edge");
    const double y = wholePixels(top * ky, "top");
    const double w = wholePixels(Picture1.widthMm() * kx, "width");
    const double h = wholePixels(Picture1.heightMm() * ky, "height");
    surface.PaintPicture(Picture1.picture(), x, y, w, h);
}

} // namespace tavori::PrintSteps
