#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavori {

// The finest a picture is printed at, in pixels per inch. A printer lays a
// picture's shades down in halftone cells, so more picture pixels than this
// put nothing more on the paper; they only make the print job grow.
inline constexpr double FinestPicturePpi = 300;

// The whole pixels a picture needs to cover a length of the page (inches) on
// a device of dpi dots per inch, no finer than FinestPicturePpi.
int picturePixels(double inches, double dpi = FinestPicturePpi);

// The files a picture path may name, in the order they are tried: the path
// itself, and for a relative path the same name in each of the program's data
// directories.
QStringList pictureCandidates(const QString& path);

// How much of a picture is wanted: at most `scaledTo` pixels each way (the
// picture shrunk to fit, each way on its own), or only the part that lies in
// `clippedTo` from its top-left corner, unscaled. An empty size asks for no
// bound that way.
struct PictureCut
{
    QSize scaledTo;
    QSize clippedTo;
};

// Decodes one file in any format Qt reads (BMP tried first), cut while it is
// decoded where the format allows, so that a large picture never has to be
// held whole. Nothing when the file is missing or no picture.
std::optional<QImage> readPictureFile(const QString& file, const PictureCut& cut = {});

// Why a picture path that showed no picture shows none, naming the file: it
// is missing, an SVG, larger than a picture may be read, or no picture at all.
QString whyPictureCannotBeShown(const QString& path);

// Loads a picture path whole (see pictureCandidates). An empty path gives an
// empty picture; a file that is missing or no picture gives nothing.
std::optional<QImage> loadPictureFile(const QString& path);

} // namespace tavori
