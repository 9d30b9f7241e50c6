#include "render/CardDescription.h"
#include "render/CardPrintSurface.h"
#include "render/CardRenderer.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QtTest>

using namespace tavori;

namespace {
// 10 pixels to the millimetre.
constexpr double Dpi = 254;

QImage paint(const CardDescription& card, QSize size = {200, 200})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    CardRenderer::paint(p, card, Dpi, Dpi);
    return image;
}

bool black(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

std::shared_ptr<const CardDescription> blackBox(const QRectF& mm)
{
    auto card = std::make_shared<CardDescription>();
    card->add(CardDescription::Box{mm, 0, false});
    return card;
}
} // namespace

// A group moves what it holds by its transform in millimetres and cuts it off
// at its clip: that is how a card lands on a sheet or a label position.
class tst_CardRenderer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void groupsMoveAndCut()
    {
        CardDescription page;
        // A 2 × 2 mm box moved 10 mm right and 5 mm down.
        page.add(CardDescription::Group{blackBox({0, 0, 2, 2}), std::nullopt, false,
                                        QTransform::fromTranslate(10, 5)});
        // A 4 × 2 mm box turned a quarter about the origin, then moved to x 15:
        // it stands 2 wide and 4 tall left of x 15.
        page.add(CardDescription::Group{blackBox({0, 0, 4, 2}), std::nullopt, false,
                                        QTransform().translate(15, 10).rotate(90)});
        // A 4 × 4 mm box cut to its left half.
        page.add(CardDescription::Group{blackBox({1, 15, 4, 4}), QRectF(1, 15, 2, 4), false, {}});
        const QImage image = paint(page);
        QVERIFY(black(image, 105, 55));
        QVERIFY(!black(image, 95, 55));
        QVERIFY(!black(image, 125, 55));
        QVERIFY(black(image, 140, 135));
        QVERIFY(!black(image, 155, 135));
        QVERIFY(!black(image, 140, 95));
        QVERIFY(black(image, 15, 170));
        QVERIFY(!black(image, 40, 170));

        // The same places read back without painting.
        const QList<CardDescription::Box> boxes = page.placedBoxes();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0].mm, QRectF(10, 5, 2, 2));
        QVERIFY(qAbs(boxes[1].mm.left() - 13) < 1e-9 && qAbs(boxes[1].mm.height() - 4) < 1e-9);
    }

    // A printed card placed on a sheet by a transform is the card's own
    // description moved; the card's surface is left empty.
    void cardsPlacedOnASheet()
    {
        CardPrintSurface card(Dpi, Dpi);
        card.setScaleMode(PrintSurface::Millimetres);
        card.setForeColor(0);
        card.LineFilledBox(1, 1, 3, 3);
        card.EndDoc();
        CardPrintSurface sheet(Dpi, Dpi);
        sheet.setScaleMode(PrintSurface::Millimetres);
        sheet.placeCard(card, QTransform::fromTranslate(10, 0));
        QVERIFY(card.description().items.empty());
        sheet.EndDoc();
        const QList<CardDescription::Box> boxes = sheet.description().placedBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].mm, QRectF(11, 1, 2, 2));
        const QImage image = paint(sheet.description());
        QVERIFY(black(image, 120, 20));
        QVERIFY(!black(image, 20, 20));

        // A card not yet ended, or one from a surface of another resolution,
        // cannot be placed.
        CardPrintSurface open(Dpi, Dpi);
        QVERIFY_THROWS_EXCEPTION(PrintError, sheet.placeCard(open, QTransform()));
        CardPrintSurface other(300, 300);
        other.EndDoc();
        CardPrintSurface sheet2(Dpi, Dpi);
        QVERIFY_THROWS_EXCEPTION(PrintError, sheet2.placeCard(other, 0, 0));
    }
};

QTEST_MAIN(tst_CardRenderer)
#include "tst_CardRenderer.moc"
