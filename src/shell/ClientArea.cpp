#include "shell/ClientArea.h"

#include <cmath>

namespace tavori {

ClientArea::ClientArea(QWidget* parent) : CardView(parent) {}

QSize ClientArea::designSize() const
{
    const double ppm = logicalDpiX() / 25.4;
    return QSize(int(std::lround(WidthMm * ppm)), int(std::lround(HeightMm * ppm)));
}

QSize ClientArea::sizeHint() const
{
    const QSize design = designSize();
    return QSize(int(std::lround(design.width() * zoom())),
                 int(std::lround(design.height() * zoom())));
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    CardView::paintEvent(event);
    emit painted();
}

} // namespace tavori
