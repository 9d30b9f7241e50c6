/*
 * Draws one card on the screen path and on the print path and measures the pixels of the results.
 * drawCard saves the label, opens it in a BatchSession, takes the client area as the preview, then
 * prints the same session to a PDF and has rasterisePdf turn the page back into pixels. Both
 * images come with their own pixels per millimetre, so a place on the card can be turned into a
 * rectangle for inkIn and darkestIn.
 */
#include "support/CardImages.h"

#include "platform/Metrics.h"
#include "render/CardRenderer.h"
#include "render/PreviewDescription.h"
#include "render/PreviewElement.h"
#include "render/PrintSurface.h"
#include "shell/BatchSession.h"
#include "shell/PdfMode.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QWidget>

namespace tavori::test {

QImage rasterisePdf(const QString& path, double dpi, const QSize& size)
{
    const QString base = path + QStringLiteral("-raster");
    QStringList arguments{QStringLiteral("-r"), QString::number(dpi, 'f', 4)};
    if (size.isValid())
        arguments << QStringLiteral("-x") << QStringLiteral("0") << QStringLiteral("-y")
                  << QStringLiteral("0") << QStringLiteral("-W") << QString::number(size.width())
                  << QStringLiteral("-H") << QString::number(size.height());
    // With -singlefile pdftoppm adds no page number to the name, so the output is exactly base
    // plus ".png".
    arguments << QStringLiteral("-png") << QStringLiteral("-singlefile") << path << base;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), arguments);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    QImage image(base + QStringLiteral(".png"));
    // The image is already in memory here, so only the PDF stays in the folder.
    QFile::remove(base + QStringLiteral(".png"));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage grabElement(const PreviewElement& element)
{
    QImage image(element.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it needs a ground before anything is drawn on it.
    image.fill(Qt::white);
    QPainter p(&image);
    // Moves the element's top-left corner to pixel 0,0 of an image that is only as large as the
    // element.
    p.translate(-element.x(), -element.y());
    const double dpi = Metrics::screenDpi();
    CardRenderer::paint(p, describeElement(element), dpi, dpi);
    return image;
}

QImage renderClient(QWidget* client, double scale)
{
    QImage image((QSizeF(client->size()) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    client->render(&p);
    return image;
}

CardImages drawCard(const LabelDocument& doc, const QString& side, const QString& dir, double scale,
                    double paperScale)
{
    if (paperScale <= 0)
        paperScale = scale;
    const QString label = writeLabelFile(doc, dir, QStringLiteral("card.cdb"));
    BatchSession session;
    if (session.open(label, side) != 0)
        return {};
    CardImages images;
    const QImage grab = session.clientArea();
    const double screenDpi = BatchSession::clientDpi();
    // At 96 dpi and scale 2 this is 96 * 2 / 25.4, about 7.56 pixels per millimetre.
    images.pixelsPerMm = screenDpi * scale / 25.4;
    images.paperPixelsPerMm = screenDpi * paperScale / 25.4;
    images.preview = scale == 1 ? grab : session.clientArea(scale);
    // Set after the preview has been taken, so it bears on the print alone.
    session.state().intWithPicture = 0;
    const QString pdf = QDir(dir).filePath(QStringLiteral("card.pdf"));
    try {
        printCardPdf(session.doc(), session.state(), session.Picture1(), pdf);
    } catch (const PrintError&) {
        return {};
    }
    // Resolution and cut size grow by the same factor, taken from the unscaled grab, so the page
    // covers the same part of the card at any paperScale.
    images.paper =
        rasterisePdf(pdf, screenDpi * paperScale, (QSizeF(grab.size()) * paperScale).toSize());
    if (images.paper.isNull())
        return {};
    return images;
}

double inkIn(const QImage& image, const QRect& area)
{
    double ink = 0;
    // Clipping keeps pixel() inside the image. A rectangle wholly outside becomes empty, the loops
    // do not run and the ink is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    }
    return ink;
}

int darkestIn(const QImage& image, const QRect& area)
{
    // White is the starting value, so an area without pixels in the image counts as blank.
    int darkest = 255;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

} // namespace tavori::test
