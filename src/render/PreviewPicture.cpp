/*
 * Holds the illustration in two cuts, the whole picture for printing and the part the box shows,
 * and replaces both together. A file is first read at no more than the pixels printing needs and,
 * where that limit was reached, read again at the box's own size. A key of path, file size, time
 * and both cuts decides whether a file has to be decoded at all.
 */
#include "render/PreviewPicture.h"

#include "render/CardGeometry.h"
#include "render/PictureFile.h"

#include <QFileInfo>

namespace tavori {

PreviewPicture::PreviewPicture(QObject* parent) : PreviewElement(parent)
{
    placeMm(0, 0, CardGeometry::PictureWidth, CardGeometry::PictureHeight);
}

void PreviewPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_shown = picture;
    // Without a key the next showFile decodes its file, even the one shown before.
    m_source.reset();
    emit changed();
}

bool PreviewPicture::showFile(const QString& path)
{
    if (path.isEmpty()) {
        setPicture(QImage());
        return true;
    }
    constexpr double MmPerInch = 25.4;
    const QSize printed(picturePixels(widthMm() / MmPerInch),
                        picturePixels(heightMm() / MmPerInch));
    for (const QString& file : pictureCandidates(path)) {
        const QFileInfo info(file);
        if (!info.isFile())
            continue;
        const Source source{info.absoluteFilePath(), info.size(), info.lastModified(), size(),
                            printed};
        if (m_source == source)
            return true;
        std::optional<QImage> whole = readPictureFile(file, {printed, {}});
        if (!whole)
            continue;
        // A picture that print had to shrink is read a second time for the
        // part the box shows, at one pixel a pixel.
        std::optional<QImage> shown = whole;
        // A side equal to the limit counts as shrunk, since the result alone cannot tell it from a
        // reduced one.
        const bool shrunk =
            whole->width() >= printed.width() || whole->height() >= printed.height();
        if (shrunk && !size().isEmpty())
            shown = readPictureFile(file, {{}, size()});
        if (!shown)
            continue;
        // Set only once both reads have succeeded, so a failure leaves the old pictures and their
        // key matching.
        m_picture = *whole;
        m_shown = *shown;
        m_source = source;
        emit changed();
        return true;
    }
    return false;
}

void PreviewPicture::setSizeMm(double widthMm, double heightMm)
{
    placeMm(leftMm(), topMm(), widthMm, heightMm);
}

} // namespace tavori
