#pragma once

#include "render/PreviewElement.h"

namespace tavori {

// A line element of the preview: two end points in millimetres and a style
// number, 0 transparent (nothing drawn), 1 solid, 2 dashed, 3 dotted,
// 4 dash-dot, 5 dash-dot-dot, 6 solid inside. It is drawn one pixel wide in
// the window text colour and lets clicks through to what lies beneath. Its
// place is the box its ends span.
class PreviewLine : public PreviewElement
{
    Q_OBJECT
public:
    explicit PreviewLine(QObject* parent = nullptr);

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    bool setX1(double mm);
    bool setY1(double mm);
    bool setX2(double mm);
    bool setY2(double mm);
    // The design ends; the caller gives sound values.
    void setEnds(double x1, double y1, double x2, double y2);

    int borderStyle() const { return m_style; }
    // A style number outside 0 to 6 is refused.
    bool setBorderStyle(int style);

    Qt::PenStyle penStyle() const;
    // The pixels from one end to the other, both included.
    QRect geometry() const override;

private:
    bool setEnd(double& end, double mm);
    void placeOverEnds();

    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    int m_style = 3;
};

} // namespace tavori
