#include "platform/Metrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tavori {

double Metrics::screenDpi()
{
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInch();
    return 96.0;
}

int Metrics::mmToPixels(double mm, double dpi)
{
    return int(std::lround(mm * pixelsPerMm(dpi)));
}

int Metrics::twipsToPixels(int twips)
{
    return int(std::lround(twips * screenDpi() / 1440.0));
}

QRect Metrics::twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

QSize Metrics::twipsSize(int width, int height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

QStringList dataDirectories()
{
    // The data lies at a fixed place relative to the binary, installed or built,
    // so that an installed tree can move and no build path is compiled in.
    const QString app = QCoreApplication::applicationDirPath();
    if (app.isEmpty())
        return {};
    return {QDir::cleanPath(app + QLatin1Char('/') + QStringLiteral(TAVORI_DATA_FROM_BIN))};
}

} // namespace tavori
