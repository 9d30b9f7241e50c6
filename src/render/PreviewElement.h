#pragma once

#include <QWidget>

namespace tavori {

// What every preview element of the main window shares: a place in
// millimetres on the client area and a click. The place is kept in
// millimetres as set, so that it reads back exactly; the pixels follow from it.
// A setting that cannot be applied reports false and leaves the old value.
class PreviewElement : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewElement(QWidget* parent = nullptr);

    double leftMm() const { return m_left; }
    double topMm() const { return m_top; }
    double widthMm() const { return m_width; }
    double heightMm() const { return m_height; }
    bool setLeftMm(double mm);
    bool setTopMm(double mm);
    bool setWidthMm(double mm);
    bool setHeightMm(double mm);
    // The design place; the caller gives sound values.
    void placeMm(double left, double top, double width, double height);

    double pixelsPerMm() const;
    int toPixels(double mm) const;
    // A coordinate the window can take: finite and not absurdly far out.
    static bool isCoordinate(double mm);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void applyGeometry();

private:
    // A width or height (isLength) cannot be negative.
    bool setMm(double& value, double mm, bool isLength);

    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
};

} // namespace tavori
