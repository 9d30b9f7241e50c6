#include "shell/ClientArea.h"

#include <cmath>

namespace tavori {

ClientArea::ClientArea(QWidget* parent) : CardView(parent) {}

QSize ClientArea::sizeHint() const
{
    const double ppm = logicalDpiX() / 25.4;
    return QSize(int(std::lround(WidthMm * ppm)), int(std::lround(HeightMm * ppm)));
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    CardView::paintEvent(event);
    emit painted();
}

} // namespace tavori
