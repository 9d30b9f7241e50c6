#include "document/NewDocument.h"
#include "render/PictureFile.h"
#include "render/PreviewPicture.h"
#include "shell/PdfMode.h"
#include "support/CardImages.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace tavori;

namespace {
QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel its own colour, so that a picture moved, scaled or cut shows.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 13) % 256));
    }
    return image;
}

bool setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

// The rows of `pdfimages -list`, one for each picture in the PDF.
QStringList pdfImages(const QString& pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(60000))
        return {};
    return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
}

// The illustration box on a client area, as the main window holds it.
struct Box
{
    QWidget client;
    PreviewPicture* picture = new PreviewPicture(&client);
    Box() { client.resize(800, 600); }
    QColor at(int x, int y) const { return picture->picture().pixelColor(x, y); }
};
} // namespace

// The illustration box reads its file once and then only looks at it on each
// draw; whatever happens to the file shows as it would if it were read again.
class tst_PictureFile : public QObject
{
    Q_OBJECT
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    void initTestCase() { test::initFonts(); }
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void followsTheFile()
    {
        const QString file = QStringLiteral("pic.bmp");
        QVERIFY(solid(30, 20, Qt::red).save(file, "BMP"));
        const QDateTime first = QDateTime::currentDateTime().addSecs(-100);
        QVERIFY(setModified(file, first));
        Box box;
        QVERIFY(box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::red));

        // Another picture of another size.
        QVERIFY(solid(40, 10, Qt::green).save(file, "BMP"));
        QVERIFY(box.picture->showFile(file));
        QCOMPARE(box.picture->picture().size(), QSize(40, 10));
        QCOMPARE(box.at(0, 0), QColor(Qt::green));

        // The same size written again later.
        QVERIFY(solid(40, 10, Qt::blue).save(file, "BMP"));
        QVERIFY(setModified(file, first.addSecs(10)));
        QVERIFY(box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::blue));

        // Gone: the box keeps what it showed and says it could not read it.
        QVERIFY(QFile::remove(file));
        QVERIFY(!box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::blue));

        // Back as it was, and taken again.
        QVERIFY(solid(40, 10, Qt::red).save(file, "BMP"));
        QVERIFY(box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::red));

        // No longer a picture.
        QVERIFY(test::writeAll(file, QByteArray("not a picture at all")));
        QVERIFY(!box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::red));
    }

    // The file is decoded again only when it differs in size or time: one
    // that looks the same keeps the picture read before.
    void unchangedFileIsNotReadAgain()
    {
        const QString file = QStringLiteral("same.bmp");
        QVERIFY(solid(16, 8, Qt::red).save(file, "BMP"));
        const QDateTime when = QDateTime::currentDateTime().addSecs(-50);
        QVERIFY(setModified(file, when));
        Box box;
        QVERIFY(box.picture->showFile(file));
        QVERIFY(solid(16, 8, Qt::green).save(file, "BMP"));
        QVERIFY(setModified(file, when));
        QVERIFY(box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::red));
        // A picture set from elsewhere is not the file's.
        box.picture->setPicture(solid(16, 8, Qt::blue));
        QVERIFY(box.picture->showFile(file));
        QCOMPARE(box.at(0, 0), QColor(Qt::green));
    }

    // A relative name is the working directory's file while there is one,
    // then the shipped one; the box follows the name to whichever is there.
    void relativeNameFallsBackToTheDataDirectory()
    {
        const QString name = QStringLiteral("default.bmp");
        QVERIFY(solid(12, 6, Qt::green).save(name, "BMP"));
        Box box;
        QVERIFY(box.picture->showFile(name));
        QCOMPARE(box.picture->picture().size(), QSize(12, 6));
        QVERIFY(QFile::remove(name));
        QVERIFY(box.picture->showFile(name));
        const std::optional<QImage> shipped = loadPictureFile(name);
        QVERIFY(shipped);
        QCOMPARE(box.picture->picture(), *shipped);
    }

    // A photograph much larger than the band: the box shows its top-left
    // corner pixel for pixel, print gets it shrunk to the band at the finest
    // print resolution, and the PDF stays small and lossless.
    void largePictureIsReadAtTheSizeItIsDrawn_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << "PNG";
        QTest::newRow("bmp") << "BMP";
        QTest::newRow("jpeg") << "JPEG";
    }
    void largePictureIsReadAtTheSizeItIsDrawn()
    {
        QFETCH(QString, format);
        const QImage photo = pattern(2400, 1600);
        const QString file = QStringLiteral("photo.") + format.toLower();
        QVERIFY(photo.save(file, format.toLatin1(), 100));

        Box box;
        QVERIFY(box.picture->showFile(file));
        // 115 x 39 mm at 300 pixels per inch.
        const QSize band(1359, 461);
        QCOMPARE(box.picture->picture().size(), band);
        const QImage shot = test::grabElement(*box.picture);
        QCOMPARE(shot.size(), box.picture->size());
        for (const QPoint p : {QPoint(0, 0), QPoint(shot.width() - 1, shot.height() - 1),
                               QPoint(shot.width() / 2, shot.height() / 3)}) {
            const QColor want = photo.pixelColor(p);
            const QColor got = shot.pixelColor(p);
            // A JPEG keeps its colours only about.
            const int slack = format == QLatin1String("JPEG") ? 24 : 0;
            QVERIFY2(qAbs(want.red() - got.red()) <= slack &&
                         qAbs(want.green() - got.green()) <= slack &&
                         qAbs(want.blue() - got.blue()) <= slack,
                     qPrintable(QStringLiteral("%1,%2: %3 for %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(got.name(), want.name())));
        }

        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.intWithPicture = -1;
        const QString out = m_dir->filePath(QStringLiteral("card.pdf"));
        printCardPdf(doc, state, *box.picture, out);
        QVERIFY(QFileInfo(out).size() < 4 * 1024 * 1024);
        const QStringList rows = pdfImages(out);
        QCOMPARE(rows.size(), 1);
        const QStringList cols = rows.first().split(' ', Qt::SkipEmptyParts);
        QCOMPARE(cols.at(3), QString::number(band.width()));
        QCOMPARE(cols.at(4), QString::number(band.height()));
        QVERIFY2(cols.at(8) != QLatin1String("jpeg"), qPrintable(rows.first()));
    }

    // A picture given whole (not from a file) prints at no more pixels than
    // the device's band either.
    void printShrinksAPictureGivenWhole()
    {
        PreviewPicture picture;
        picture.setPicture(pattern(3000, 2000));
        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.intWithPicture = -1;
        const QString out = m_dir->filePath(QStringLiteral("whole.pdf"));
        printCardPdf(doc, state, picture, out);
        const QStringList rows = pdfImages(out);
        QCOMPARE(rows.size(), 1);
        const QStringList cols = rows.first().split(' ', Qt::SkipEmptyParts);
        QCOMPARE(cols.at(3), QStringLiteral("1359"));
        QCOMPARE(cols.at(4), QStringLiteral("461"));
    }
};

QTEST_MAIN(tst_PictureFile)
#include "tst_PictureFile.moc"
