/*
 * Finds and decodes picture files. loadPictureFile walks the candidate paths and takes the first
 * that decodes; readPictureFile tries BMP and then goes by content, both times through readCut,
 * which shrinks before it clips. Failure is an empty optional here, and whyPictureCannotBeShown
 * probes the files again to put a reason into words.
 */
#include "render/PictureFile.h"

#include "platform/Metrics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace tavori {

namespace {
// Limits width and height separately, so proportions may change: 4000 × 3000 bounded by 1000 × 0
// becomes 1000 × 3000. A zero or negative bound, as in a default QSize, leaves that way alone.
QSize bounded(QSize size, QSize bound)
{
    return QSize(bound.width() > 0 ? std::min(size.width(), bound.width()) : size.width(),
                 bound.height() > 0 ? std::min(size.height(), bound.height()) : size.height());
}

// Asks the reader for the cut when it knows the picture's size from its
// header; QImageReader cuts while decoding where the format can, and after it
// otherwise.
QImage readCut(QImageReader& reader, const PictureCut& cut)
{
    const QSize whole = reader.size();
    if (whole.isValid()) {
        const QSize scaled = bounded(whole, cut.scaledTo);
        if (scaled != whole)
            reader.setScaledSize(scaled);
        const QRect clipped(QPoint(0, 0), bounded(scaled, cut.clippedTo));
        // An unscaled clip is given in source pixels; once a scaled size is set, the clip must be
        // in scaled pixels.
        if (clipped.size() != scaled && scaled == whole)
            reader.setClipRect(clipped);
        else if (clipped.size() != scaled)
            reader.setScaledClipRect(clipped);
        // Shrinking is smooth, as when the picture was printed whole.
        reader.setQuality(100);
    }
    QImage image = reader.read();
    // Without a size from the header no cut could be set beforehand, so the decoded image is cut
    // below in the same order.
    if (image.isNull() || whole.isValid())
        return image;
    const QSize scaled = bounded(image.size(), cut.scaledTo);
    if (scaled != image.size())
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QSize clipped = bounded(image.size(), cut.clippedTo);
    if (clipped != image.size())
        image = image.copy(QRect(QPoint(0, 0), clipped));
    return image;
}
} // namespace

int picturePixels(double inches, double dpi)
{
    // The tiny subtraction keeps a product that rounding put just above a whole number from
    // costing an extra pixel. Two inches at 600 dpi give 2 × 300 = 600.
    return int(std::ceil(inches * std::min(dpi, FinestPicturePpi) - 1e-9));
}

QStringList pictureCandidates(const QString& path)
{
    QStringList files{path};
    if (QFileInfo(path).isRelative()) {
        for (const QString& dir : dataDirectories())
            files.append(QDir(dir).filePath(path));
    }
    return files;
}

std::optional<QImage> readPictureFile(const QString& file, const PictureCut& cut)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QImageReader bmp(file, "bmp");
    QImage image = readCut(bmp, cut);
    if (image.isNull()) {
        QImageReader any(file);
        any.setDecideFormatFromContent(true);
        image = readCut(any, cut);
    }
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> loadPictureFile(const QString& path)
{
    // A null image inside a filled optional: no picture was asked for, unlike the failure below.
    if (path.isEmpty())
        return QImage();
    for (const QString& file : pictureCandidates(path)) {
        if (std::optional<QImage> image = readPictureFile(file))
            return image;
    }
    return std::nullopt;
}

QString whyPictureCannotBeShown(const QString& path)
{
    const QStringList candidates = pictureCandidates(path);
    const auto there = std::find_if(candidates.cbegin(), candidates.cend(),
                                    [](const QString& file) { return QFileInfo(file).isFile(); });
    if (there == candidates.cend())
        return QStringLiteral("%1 がありません。").arg(path);
    const QString file = *there;
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        QFile head(file);
        const QByteArray start = head.open(QIODevice::ReadOnly) ? head.read(4096) : QByteArray();
        const QString suffix = QFileInfo(file).suffix().toLower();
        // A compressed SVG shows no tag in its first bytes, so the suffix counts as well.
        if (start.contains("<svg") || suffix == QLatin1String("svg") ||
            suffix == QLatin1String("svgz"))
            return QStringLiteral("%1 は SVG（図形で描く絵）なので、挿絵にできません。"
                                  "BMP、PNG、JPEG、GIF の画像を使ってください。")
                .arg(file);
        return QStringLiteral("%1 は絵として読めないファイルです（画像の形式ではありません）。")
            .arg(file);
    }
    const QSize size = reader.size();
    const int limitMb = QImageReader::allocationLimit();
    // Reckoned at four bytes a pixel, in 64 bits so that the product cannot overflow an int; a
    // limit of zero means none. With 256 MB, 10000 × 8000 needs 320,000,000 bytes against
    // 268,435,456 and is too large.
    if (size.isValid() && limitMb > 0 &&
        qint64(size.width()) * size.height() * 4 > qint64(limitMb) * 1024 * 1024)
        return QStringLiteral("%1 は大きすぎて読み込めません（%2 × %3 ピクセル。"
                              "読み込めるのは %4 MB までの絵です）。")
            .arg(file)
            .arg(size.width())
            .arg(size.height())
            .arg(limitMb);
    return QStringLiteral("%1 は絵として読めないファイルです（壊れているか、途中で切れています）。")
        .arg(file);
}

} // namespace tavori
