#pragma once

#include "render/PreviewElement.h"

#include <QDateTime>
#include <QImage>
#include <optional>

namespace tavori {

// The illustration box Picture1: the card shows its picture unscaled from the
// top-left corner, clipped at its edges. Its size (millimetres) never changes at run
// time; printing stretches the same picture to that size.
class PreviewPicture : public PreviewElement
{
    Q_OBJECT
public:
    explicit PreviewPicture(QObject* parent = nullptr);

    // The whole picture, as printing stretches it over the band. One read from
    // a file holds no more pixels than the band takes at FinestPicturePpi.
    const QImage& picture() const { return m_picture; }
    // The part of the picture the box shows, one pixel a screen pixel.
    const QImage& shownPicture() const { return m_shown; }
    // Shows this picture and prints it as it is.
    void setPicture(const QImage& picture);
    // Shows the picture file that path names (see pictureCandidates); an empty
    // path empties the box. The file is decoded again only when it is another
    // file than the one shown or has changed since (size or time of change).
    // False when no picture can be read from it: the box keeps what it had.
    bool showFile(const QString& path);

    // The design size in millimetres.
    void setSizeMm(double widthMm, double heightMm);

private:
    // The file the pictures were read from, and the cuts they were read with.
    struct Source
    {
        QString file;
        qint64 size = 0;
        QDateTime modified;
        QSize shown;
        QSize printed;
        bool operator==(const Source&) const = default;
    };

    QImage m_picture;
    QImage m_shown; // the part of the picture the box shows
    std::optional<Source> m_source;
};

} // namespace tavori
