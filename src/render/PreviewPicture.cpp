#include "render/PreviewPicture.h"

#include "render/CardGeometry.h"
#include "render/PictureFile.h"

#include <QFileInfo>
#include <QPainter>

namespace tavori {

PreviewPicture::PreviewPicture(QWidget* parent) : PreviewElement(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    placeMm(0, 0, CardGeometry::PictureWidth, CardGeometry::PictureHeight);
}

void PreviewPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_shown = picture;
    m_source.reset();
    update();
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
        // The part the box shows, at one pixel a pixel; a picture smaller
        // than the box is all there, and printed as it is when the band takes
        // all of its pixels.
        const QSize box = size();
        std::optional<QImage> shown = QImage();
        if (!box.isEmpty())
            shown = readPictureFile(file, {{}, box});
        if (!shown)
            continue;
        std::optional<QImage> whole = shown;
        const QSize read = shown->size();
        const bool all =
            !box.isEmpty() && read.width() < box.width() && read.height() < box.height();
        if (!all || read.width() > printed.width() || read.height() > printed.height())
            whole = readPictureFile(file, {printed, {}});
        if (!whole)
            continue;
        m_picture = *whole;
        m_shown = *shown;
        m_source = source;
        update();
        return true;
    }
    return false;
}

void PreviewPicture::setSizeMm(double widthMm, double heightMm)
{
    placeMm(leftMm(), topMm(), widthMm, heightMm);
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_shown.isNull())
        p.drawImage(QPoint(0, 0), m_shown);
}

} // namespace tavori
