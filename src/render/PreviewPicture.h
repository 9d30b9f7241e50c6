#pragma once

#include <QImage>
#include <QWidget>

namespace tavori {

// The illustration box Picture1: shows its picture unscaled from the top-left
// corner, clipped at its edges. Its size (millimetres) never changes.
class PreviewPicture : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent = nullptr);

    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // Design size in millimetres: what printing stretches the picture to.
    double widthMm() const { return m_widthMm; }
    double heightMm() const { return m_heightMm; }
    void setSizeMm(double widthMm, double heightMm);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    double m_widthMm = 115;
    double m_heightMm = 39;
};

} // namespace tavori
