#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

namespace tavori {

// What every preview element of the main window shares: a name, a place in
// millimetres on the client area, whether it is shown, and a click. The place
// is kept in millimetres as set, so that it reads back exactly; the window's
// pixels follow from it. An element is no widget: the draws set it, the card
// description is made from it, and the window's card view paints that and
// passes clicks on. A setting that cannot be applied reports false and leaves
// the old value.
class PreviewElement : public QObject
{
    Q_OBJECT
public:
    explicit PreviewElement(QObject* parent = nullptr);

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

    bool isHidden() const { return m_hidden; }
    bool isVisible() const { return !m_hidden; }
    void setVisible(bool shown);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // The place in the window's pixels at the screen's resolution: each edge
    // rounded from millimetres, so elements that meet in millimetres meet in
    // pixels too.
    double pixelsPerMm() const;
    int toPixels(double mm) const;
    virtual QRect geometry() const;
    int x() const { return geometry().x(); }
    int y() const { return geometry().y(); }
    int width() const { return geometry().width(); }
    int height() const { return geometry().height(); }
    QSize size() const { return geometry().size(); }

    // A coordinate the window can take: finite and not absurdly far out.
    static bool isCoordinate(double mm);

signals:
    void clicked();
    // Anything the card shows of the element has changed.
    void changed();

private:
    // A width or height (isLength) cannot be negative.
    bool setMm(double& value, double mm, bool isLength);

    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_hidden = false;
};

} // namespace tavori
