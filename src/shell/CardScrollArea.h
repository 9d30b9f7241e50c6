#pragma once

#include <QScrollArea>

namespace tavori {

class ClientArea;

// The main window's client area in a frame that scrolls when the window is
// too small for the card (a small window, a large scale factor) and shows
// the card at the chosen zoom: a percentage, the real size on the screen, or
// as large as fits the window.
class CardScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    enum class Zoom
    {
        Percent,
        RealSize,
        FitWindow,
    };

    explicit CardScrollArea(ClientArea* client, QWidget* parent = nullptr);

    ClientArea* client() const { return m_client; }
    Zoom zoomMode() const { return m_mode; }
    int zoomPercent() const { return m_percent; }

    void setZoomPercent(int percent);
    void setRealSize();
    void setFitWindow();
    // Works the zoom out again (the screen or its measured size changed).
    void applyZoom();

    // The client area's own size: the window opens at the design's size.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ClientArea* m_client;
    Zoom m_mode = Zoom::Percent;
    int m_percent = 100;
};

} // namespace tavori
