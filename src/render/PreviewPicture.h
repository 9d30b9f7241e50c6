#pragma once

#include "render/PreviewElement.h"

#include <QImage>

namespace tavori {

// The illustration box Picture1: shows its picture unscaled from the top-left
// corner, clipped at its edges. Its size (millimetres) never changes at run
// time; printing stretches the same picture to that size.
class PreviewPicture : public PreviewElement
{
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // The design size in millimetres.
    void setSizeMm(double widthMm, double heightMm);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace tavori
