#include "render/CardPlanDescription.h"
#include "render/CardRenderer.h"
#include "render/DiscLabel.h"
#include "render/DvdGeometry.h"
#include "render/DvdInsert.h"
#include "support/CardImages.h"
#include "support/LabelFixtures.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace tavori;

namespace {
QString tracks(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1. 曲名 Track %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

LabelDocument sample(qint16 layout, qint16 seals)
{
    LabelDocument doc = test::newLabel();
    doc.strTitle = QStringLiteral("夏の記録 Summer\r\nLive 2026");
    doc.strIndex = tracks(14);
    doc.strRear = QStringLiteral("夏の記録 Summer Live 2026");
    doc.intTitleSize = 18;
    doc.intIndexSize = 9;
    doc.intTitleAlign = 1;
    doc.intIndexAlign = 1;
    doc.intLayout = layout;
    doc.intSealCount = seals;
    doc.strPicture.clear();
    return doc;
}

// A picture dark all over, so that any of it in the hole would show.
QImage darkPicture()
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(40, 60, 120));
    return image;
}

// The disc alone in the middle of an A4 page.
QString printDisc(const CardPlan& plan, const QString& path, QPointF at)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(1200);
    QPainter painter(&pdf);
    CardDescription page;
    page.add(CardDescription::Group{
        std::make_shared<CardDescription>(describeCardPlan(plan, darkPicture(), 10)), std::nullopt,
        false, QTransform::fromTranslate(at.x(), at.y())});
    CardRenderer::paint(painter, page, pdf.resolution(), pdf.resolution());
    painter.end();
    return path;
}
} // namespace

class tst_DiscLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::initFonts(); }

    // Whatever the layout, the disc's size, the alignment and the seal lines,
    // every line set lies inside the disc and clear of the hole, and every
    // line of title and index is either set or counted as dropped.
    void everyLineInsideTheRing_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("seals");
        QTest::addColumn<double>("outer");
        QTest::addColumn<double>("inner");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<int>("tracks");
        const struct
        {
            const char* name;
            double outer, inner;
        } discs[] = {{"117/41", 117, 41}, {"118/22", 118, 22}, {"117/17", 117, 17}};
        for (const auto& d : discs)
            for (int layout : {1, 2, 3})
                for (int seals : {0, 2}) {
                    const QByteArray tag = QByteArray(d.name) + " layout " +
                                           QByteArray::number(layout) + " seals " +
                                           QByteArray::number(seals);
                    QTest::newRow(tag + " centred")
                        << layout << seals << d.outer << d.inner << 1 << 18 << 14;
                    QTest::newRow(tag + " left, large title, long index")
                        << layout << seals << d.outer << d.inner << 0 << 48 << 60;
                    QTest::newRow(tag + " right")
                        << layout << seals << d.outer << d.inner << 2 << 24 << 30;
                }
    }

    void everyLineInsideTheRing()
    {
        QFETCH(int, layout);
        QFETCH(int, seals);
        QFETCH(double, outer);
        QFETCH(double, inner);
        QFETCH(int, align);
        QFETCH(int, titleSize);
        QFETCH(int, tracks);
        LabelDocument doc = sample(qint16(layout), qint16(seals));
        doc.intTitleAlign = doc.intIndexAlign = qint16(align);
        doc.intTitleSize = qint16(titleSize);
        doc.strIndex = ::tracks(tracks);
        const DiscGeometry disc{outer, inner};
        const CardPlan plan = planDiscLabel(doc, disc);

        QPainterPath hole;
        hole.addEllipse(disc.innerCircle());
        const QPointF c = disc.centre();
        qsizetype titleSet = 0;
        qsizetype indexSet = 0;
        for (const CardPlan::Text& t : plan.texts) {
            const QPolygonF box = CardText::box(t);
            for (const QPointF& corner : box)
                QVERIFY2(std::hypot(corner.x() - c.x(), corner.y() - c.y()) <= disc.outerRadius(),
                         qPrintable(t.text));
            QPainterPath boxPath;
            boxPath.addPolygon(box);
            QVERIFY2(!hole.intersects(boxPath), qPrintable(t.text));
            titleSet += doc.strTitle.contains(t.text) && t.font.points == titleSize;
            indexSet += t.text.contains(QStringLiteral("Track"));
        }
        QCOMPARE(titleSet + plan.droppedTitleLines, 2);
        QCOMPARE(indexSet + plan.droppedIndexLines, tracks);
    }

    // The index keeps its order and stops at the first line the ring has no
    // room for; a title too large for the disc is dropped whole and counted.
    void dropsWhatDoesNotFit()
    {
        LabelDocument doc = sample(1, 0);
        doc.strIndex = tracks(60);
        const CardPlan plan = planDiscLabel(doc, DiscGeometry{});
        QStringList set;
        for (const CardPlan::Text& t : plan.texts)
            if (t.text.contains(QStringLiteral("Track")))
                set << t.text;
        QVERIFY(set.size() >= 5);
        QCOMPARE(set, CardText::lines(tracks(int(set.size()))));
        QCOMPARE(plan.droppedIndexLines, 60 - set.size());
        QCOMPARE(plan.droppedTitleLines, 0);

        doc.intTitleSize = 300;
        const CardPlan huge = planDiscLabel(doc, DiscGeometry{});
        QCOMPARE(huge.droppedTitleLines, 2);
        // A size no font takes sets nothing of that text and drops it all.
        doc.intTitleSize = 0;
        doc.intIndexSize = -4;
        const CardPlan none = planDiscLabel(doc, DiscGeometry{});
        QCOMPARE(none.droppedTitleLines, 2);
        QCOMPARE(none.droppedIndexLines, 60);
        QVERIFY(none.texts.isEmpty());
    }

    // On paper every word read back from the PDF lies within the ring, the
    // hole stays blank under a picture that fills the disc, and the picture
    // covers the ring.
    void printsInsideTheRing_data()
    {
        QTest::addColumn<int>("layout");
        QTest::newRow("picture under the text") << 1;
        QTest::newRow("picture in a band") << 2;
        QTest::newRow("picture above the hole") << 3;
    }

    void printsInsideTheRing()
    {
        QFETCH(int, layout);
        QTemporaryDir dir;
        const DiscGeometry disc;
        const QPointF at((210 - disc.outer) / 2, (297 - disc.outer) / 2);
        const QString pdf = printDisc(planDiscLabel(sample(qint16(layout), 2), disc),
                                      dir.filePath(QStringLiteral("disc.pdf")), at);
        const QList<test::PdfWord> words = test::pdfWords(pdf);
        QVERIFY(words.size() > 20);
        const QPointF c = at + disc.centre();
        // pdftotext gives a word the box of its font's whole height.
        const double slack = 1;
        for (const test::PdfWord& w : words) {
            for (QPointF corner : {QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMin),
                                   QPointF(w.xMin, w.yMax), QPointF(w.xMax, w.yMax)})
                QVERIFY2(std::hypot(corner.x() - c.x(), corner.y() - c.y()) <=
                             disc.outerRadius() + slack,
                         qPrintable(w.text));
            const double nearX = std::clamp(c.x(), w.xMin, w.xMax);
            const double nearY = std::clamp(c.y(), w.yMin, w.yMax);
            QVERIFY2(std::hypot(nearX - c.x(), nearY - c.y()) >= disc.innerRadius(),
                     qPrintable(w.text));
        }

        const double dpi = 100;
        const double k = dpi / 25.4;
        const QImage page = test::rasterisePdf(pdf, dpi);
        QVERIFY(!page.isNull());
        // The square inside the hole, clear of its antialiased edge.
        const double h = (disc.innerRadius() - 0.5) / std::sqrt(2.0);
        const QRect hole(QPoint(int((c.x() - h) * k) + 1, int((c.y() - h) * k) + 1),
                         QPoint(int((c.x() + h) * k) - 1, int((c.y() + h) * k) - 1));
        QCOMPARE(test::darkestIn(page, hole), 255);
        // The picture shows in the ring beside the hole, in every layout but the
        // one that keeps it above the hole.
        const QRect beside(QPoint(int((c.x() + disc.innerRadius() + 3) * k), int(c.y() * k)),
                           QSize(10, 4));
        QCOMPARE(test::darkestIn(page, beside) < 128, layout != 3);
        // Nothing outside the disc.
        const QRect outside(QPoint(int((c.x() + disc.outerRadius() + 0.5) * k), int(c.y() * k)),
                            QSize(20, 20));
        QCOMPARE(test::darkestIn(page, outside), 255);
    }

    // The DVD insert: the index on the back, the spine title standing in the
    // spine, the title on the front; lines past the back's foot are dropped.
    void dvdInsertKeepsEachPartInItsPanel()
    {
        LabelDocument doc = sample(1, 0);
        doc.strIndex = tracks(80);
        const CardPlan plan = planDvdInsert(doc);
        QCOMPARE(plan.size, QSizeF(273, 183));
        bool spine = false;
        qsizetype index = 0;
        for (const CardPlan::Text& t : plan.texts) {
            const QRectF box = CardText::box(t).boundingRect();
            if (t.text == doc.strRear) {
                spine = true;
                QVERIFY(DvdGeometry::spine().contains(box));
                QVERIFY(box.height() > box.width());
            } else if (t.text.contains(QStringLiteral("Track"))) {
                ++index;
                QVERIFY(DvdGeometry::backPanel().contains(box));
            } else {
                QVERIFY2(DvdGeometry::frontPanel().contains(box), qPrintable(t.text));
            }
        }
        QVERIFY(spine);
        QVERIFY(index > 20);
        QCOMPARE(index + plan.droppedIndexLines, 80);
        QVERIFY(DvdGeometry::frontPanel().contains(plan.picture->rect));
    }
};

QTEST_MAIN(tst_DiscLabel)
#include "tst_DiscLabel.moc"
