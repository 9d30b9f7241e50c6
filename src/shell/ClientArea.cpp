#include "shell/ClientArea.h"

#include "platform/FormStyle.h"
#include "platform/SystemColors.h"

#include <cmath>

namespace tavori {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent)
{
    FormStyle::setBackColor(this, 0x00FFFFFF);
    FormStyle::setForeColor(this, SystemColors::WindowText);
}

QSize ClientArea::sizeHint() const
{
    const double ppm = logicalDpiX() / 25.4;
    return QSize(int(std::lround(WidthMm * ppm)), int(std::lround(HeightMm * ppm)));
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    emit painted();
}

} // namespace tavori
