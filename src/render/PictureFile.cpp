#include "render/PictureFile.h"

#include "platform/Metrics.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace tavori {

namespace {
std::optional<QImage> readPicture(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    QImageReader bmp(file, "bmp");
    QImage image = bmp.read();
    if (image.isNull()) {
        QImageReader any(file);
        any.setDecideFormatFromContent(true);
        image = any.read();
    }
    if (image.isNull())
        return std::nullopt;
    return image;
}
} // namespace

std::optional<QImage> loadPictureFile(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    if (std::optional<QImage> image = readPicture(path))
        return image;
    if (QFileInfo(path).isRelative()) {
        for (const QString& dir : dataDirectories()) {
            if (std::optional<QImage> image = readPicture(QDir(dir).filePath(path)))
                return image;
        }
    }
    return std::nullopt;
}

} // namespace tavori
