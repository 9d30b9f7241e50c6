#include "support/CardImages.h"

#include "render/PrintSurface.h"
#include "shell/BatchSession.h"
#include "shell/PdfMode.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"

#include <QDir>
#include <QProcess>

namespace tavori::test {

QImage rasterisePdf(const QString& path, double dpi)
{
    const QString base = path + QStringLiteral("-raster");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi, 'f', 4), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, base});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QImage image(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

CardImages drawCard(const LabelDocument& doc, const QString& side, const QString& dir)
{
    const QString label = writeLabelFile(doc, dir, QStringLiteral("card.cdb"));
    BatchSession session;
    if (session.open(label, side) != 0)
        return {};
    CardImages images;
    images.preview = session.grabClientArea().convertToFormat(QImage::Format_RGB32);
    const double dpi = session.window().client()->logicalDpiX();
    images.pixelsPerMm = dpi / 25.4;
    session.state().intWithPicture = 0;
    const QString pdf = QDir(dir).filePath(QStringLiteral("card.pdf"));
    try {
        printCardPdf(session.doc(), session.state(), *session.window().Picture1(), pdf);
    } catch (const PrintError&) {
        return {};
    }
    const QImage page = rasterisePdf(pdf, dpi);
    if (page.isNull())
        return {};
    images.paper = page.copy(images.preview.rect());
    return images;
}

double inkIn(const QImage& image, const QRect& area)
{
    double ink = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    }
    return ink;
}

int darkestIn(const QImage& image, const QRect& area)
{
    int darkest = 255;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

} // namespace tavori::test
