#include "document/LabelDocument.h"
#include "platform/FontCatalog.h"
#include "platform/SystemColors.h"
#include "support/CardImages.h"
#include "support/LabelFixtures.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {
// A desktop theme of light text on dark windows, as a dark GTK theme gives Qt.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x24, 0x24, 0x24), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, window);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::Light, QColor(0x40, 0x40, 0x40));
        p.setColor(g, QPalette::Dark, QColor(0x10, 0x10, 0x10));
        p.setColor(g, QPalette::Shadow, Qt::black);
    }
    return p;
}

QRect mmRect(double ppm, double left, double top, double width, double height)
{
    return QRect(qRound(left * ppm), qRound(top * ppm), qRound(width * ppm), qRound(height * ppm));
}

// The front card with no frame, so that only text leaves ink: the standard
// text in the top seal line, the title band and the index band of layout 1.
LabelDocument textOnlyLabel(const QString& font)
{
    LabelDocument doc = test::newLabel();
    doc.strStdFont = doc.strTitleFont = doc.strIndexFont = font;
    doc.strRear = QStringLiteral("真夜中のドライブ Midnight Drive");
    doc.intSealCount = 1;
    doc.strTitle = QStringLiteral("真夜中のドライブ\r\nMidnight Drive");
    doc.intTitleSize = 16;
    doc.intTitleBold = 0;
    doc.lngTitleBackColor = 0xFFFFFF;
    doc.strIndex = QStringLiteral("01. 序曲 - Overture\r\n02. 首都高速の灯り\r\n03. Blue Tunnel");
    doc.intBorderStyle = 6;
    doc.intLayout = 1;
    doc.strPicture.clear();
    return doc;
}

// The lines of text in the area, top to bottom, each a run of rows with ink
// between blank ones, in millimetres: the ink-weighted middle of its rows, and
// its right end, where its columns hold less than half the ink of its fullest.
struct InkLine
{
    double middle = 0;
    double right = 0;
};
QList<InkLine> inkLines(const QImage& image, const QRect& area, double ppm)
{
    QList<InkLine> lines;
    QList<double> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        double row = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            row += std::max(0, 255 - qGray(image.pixel(x, y)) - 24);
        rows.append(row);
    }
    for (int i = 0; i < rows.size();) {
        if (rows[i] == 0) {
            ++i;
            continue;
        }
        const int first = i;
        double weight = 0, weighted = 0;
        for (; i < rows.size() && rows[i] > 0; ++i) {
            weight += rows[i];
            weighted += rows[i] * (area.top() + i + 0.5);
        }
        QList<double> columns(area.width(), 0);
        for (int y = area.top() + first; y < area.top() + i; ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                columns[x - area.left()] += 255 - qGray(image.pixel(x, y));
        }
        const double fullest = *std::max_element(columns.begin(), columns.end());
        int last = int(columns.size()) - 1;
        while (last > 0 && columns[last] < fullest / 2)
            --last;
        lines.append(InkLine{weighted / weight / ppm, (area.left() + last + 1) / ppm});
    }
    return lines;
}

// Lines of one short horizontal stroke each, of different lengths, so that
// every line of the raster is a thin band of its own.
QString strokeLines(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(QString(3 + k % 4 * 3, QChar(0x4E00)));
    return lines.join(QStringLiteral("\r\n"));
}

enum class Element
{
    Standard,
    Title,
    Index
};

void setBold(LabelDocument& doc, Element e)
{
    switch (e) {
    case Element::Standard:
        doc.intStdBold = 1;
        break;
    case Element::Title:
        doc.intTitleBold = -1;
        break;
    case Element::Index:
        doc.intIndexBold = 1;
        break;
    }
}

QRect areaOf(Element e, double ppm)
{
    switch (e) {
    case Element::Standard:
        return mmRect(ppm, 0, 0, 141, 5);
    case Element::Title:
        return mmRect(ppm, 0, 5.5, 141, 20);
    case Element::Index:
        return mmRect(ppm, 0, 25.5, 141, 59);
    }
    return {};
}
} // namespace

class tst_CardOnPaper : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            TAVORI_SKIP("pdftoppm (poppler-utils) is not installed");
    }

    // The new label's texts are in the window-text colour and its title band in
    // the window background: on a dark desktop the card still shows black on
    // white, in the window and on paper, pixel for pixel as on a light one.
    void darkDesktopLeavesTheCardAlone_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("front") << "A";
        QTest::newRow("rear") << "B";
    }
    void darkDesktopLeavesTheCardAlone()
    {
        QFETCH(QString, side);
        LabelDocument doc = test::newLabel();
        QCOMPARE(doc.lngIndexColor, SystemColors::WindowText);
        doc.lngTitleBackColor = SystemColors::WindowBackground;
        doc.strTitle = QStringLiteral("夜の音楽");
        doc.strIndex = QStringLiteral("01 はじまり\r\n02 Night Drive\r\n03 おわり");
        doc.strRear = QStringLiteral("夜の音楽 Night");
        doc.intSealCount = 2;
        doc.strPicture.clear();

        const QPalette light = QApplication::palette();
        const test::CardImages onLight = test::drawCard(doc, side, m_dir.path());
        QApplication::setPalette(darkPalette());
        const test::CardImages onDark = test::drawCard(doc, side, m_dir.path());
        QApplication::setPalette(light);
        QVERIFY(!onLight.preview.isNull() && !onLight.paper.isNull());
        QVERIFY(!onDark.preview.isNull() && !onDark.paper.isNull());

        QCOMPARE(onDark.preview, onLight.preview);
        QCOMPARE(onDark.paper, onLight.paper);
        // And what both show is black text on white.
        const double ppm = onDark.pixelsPerMm;
        const double indexTop = side == QLatin1String("A") ? 25.5 : 31.5;
        const QRect index = mmRect(ppm, 6, indexTop, 100, 12);
        QVERIFY2(test::darkestIn(onDark.preview, index) < 60, "index text in the window");
        QVERIFY2(test::darkestIn(onDark.paper, index) < 60, "index text on paper");
        const QRect titleBand = mmRect(ppm, 100, indexTop - 19.5, 15, 18);
        QCOMPARE(test::darkestIn(onDark.preview, titleBand), 255);
    }

    // Each line of a title or index stands as high in the window as on paper,
    // and ends as far right, within a screen pixel. Both are painted from
    // descriptions that agree run for run (tst_CardAgreement holds every side,
    // layout and size); these rows check the pixels that come of them, on
    // both cards, small and large type.
    void linesStandAsOnPaper_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("size");
        QTest::newRow("A layout 1, 9 pt") << "A" << 1 << 9;
        QTest::newRow("A layout 3, 20 pt") << "A" << 3 << 20;
        QTest::newRow("B layout 2, 6 pt") << "B" << 2 << 6;
        QTest::newRow("B layout 3, 14 pt") << "B" << 3 << 14;
    }
    void linesStandAsOnPaper()
    {
        QFETCH(QString, side);
        QFETCH(int, layout);
        QFETCH(int, size);
        LabelDocument doc = test::newLabel();
        doc.intLayout = qint16(layout);
        doc.intBorderStyle = 6;
        doc.intSealCount = 0;
        doc.strRear.clear();
        doc.strPicture.clear();
        doc.strTitle = strokeLines(2);
        doc.intTitleAlign = 0;
        doc.intTitleSize = qint16(size);
        doc.intTitleBold = 0;
        doc.sngTitlePos = 0;
        doc.lngTitleBackColor = 0xFFFFFF;
        // As many index lines as the band holds on paper, where nothing cuts them off.
        const int indexLines = std::min(15, int(59 / (size * 25.4 / 72 * 1.12)));
        doc.strIndex = strokeLines(indexLines);
        doc.intIndexAlign = 0;
        doc.intIndexSize = qint16(size);
        // The page rasterised finer than the screen, so that the rasteriser's
        // own snapping of baselines to whole pixels does not count.
        const test::CardImages card = test::drawCard(doc, side, m_dir.path(), 1, 4);
        QVERIFY(!card.preview.isNull() && !card.paper.isNull());

        const double ppm = card.pixelsPerMm;
        const double paperPpm = card.paperPixelsPerMm;
        const double face = side == QLatin1String("A") ? 0 : 6;
        const double T[] = {5.5, 5.5, 104.5};
        const double I[] = {25.5, 65.5, 45.5};
        struct Band
        {
            const char* name;
            double top, height;
            int lines;
        };
        const Band bands[] = {{"title", T[layout - 1] + face, 20, 2},
                              {"index", I[layout - 1] + face, 59, indexLines}};
        for (const Band& band : bands) {
            // Rows inside the band, clear of the bands beside it.
            const auto area = [&](double ppm) {
                return QRect(qRound(5.5 * ppm), qRound((band.top + 0.3) * ppm), qRound(116 * ppm),
                             int((band.height - 0.6) * ppm));
            };
            const QList<InkLine> shown = inkLines(card.preview, area(ppm), ppm);
            const QList<InkLine> printed = inkLines(card.paper, area(paperPpm), paperPpm);
            // The preview cuts the band off where the paper goes on.
            const int whole = band.lines;
            QVERIFY2(shown.size() >= whole, qPrintable(QStringLiteral("%1: %2 lines shown")
                                                           .arg(QLatin1String(band.name))
                                                           .arg(shown.size())));
            QVERIFY(printed.size() >= whole);
            for (int k = 0; k < whole; ++k) {
                const QString where = QStringLiteral("%1 line %2: window %3 mm, paper %4 mm")
                                          .arg(QLatin1String(band.name))
                                          .arg(k + 1);
                const double pixel = 1 / ppm;
                QVERIFY2(std::abs(shown[k].middle - printed[k].middle) <= pixel,
                         qPrintable(where.arg(shown[k].middle).arg(printed[k].middle)));
                QVERIFY2(std::abs(shown[k].right - printed[k].right) <= pixel,
                         qPrintable(where.arg(shown[k].right).arg(printed[k].right)));
            }
        }
    }

    // Bold prints as bold as the window shows it: the ink of the bold text
    // against the same text in regular weight is the same share more on paper
    // as in the preview, for a family with one face only and for one with a
    // bold face of its own; and the bold text is still text in the PDF.
    void boldPrintsAsShown_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("element");
        QTest::addColumn<bool>("italic");
        const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
        const QString mincho = QStringLiteral("ＭＳ 明朝");
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        QTest::newRow("title, one-face gothic") << gothic << int(Element::Title) << false;
        QTest::newRow("standard text, one-face gothic")
            << gothic << int(Element::Standard) << false;
        QTest::newRow("title, one-face mincho") << mincho << int(Element::Title) << false;
        QTest::newRow("index, family with a bold face") << dejaVu << int(Element::Index) << false;
        QTest::newRow("title italic, one-face gothic") << gothic << int(Element::Title) << true;
    }
    void boldPrintsAsShown()
    {
        QFETCH(QString, font);
        QFETCH(int, element);
        QFETCH(bool, italic);
        if (!FontCatalog::isAvailable(font))
            TAVORI_SKIP("the font is not installed");
        const Element e = Element(element);
        LabelDocument doc = textOnlyLabel(font);
        if (italic) {
            doc.intTitleItalic = -1;
            doc.intIndexItalic = doc.intStdItalic = 1;
        }
        const double scale = 300.0 / 96;
        const test::CardImages regular =
            test::drawCard(doc, QStringLiteral("A"), m_dir.path(), scale);
        setBold(doc, e);
        const test::CardImages bold = test::drawCard(doc, QStringLiteral("A"), m_dir.path(), scale);
        QVERIFY(!regular.paper.isNull() && !bold.paper.isNull());

        const QRect area = areaOf(e, regular.pixelsPerMm);
        const double inPreview =
            test::inkIn(bold.preview, area) / test::inkIn(regular.preview, area);
        const double onPaper = test::inkIn(bold.paper, area) / test::inkIn(regular.paper, area);
        qInfo("ink bold / regular: preview %.3f, paper %.3f", inPreview, onPaper);
        QVERIFY2(inPreview > 1.15, qPrintable(QString::number(inPreview)));
        QVERIFY2(std::abs(inPreview - onPaper) <= 0.1,
                 qPrintable(QStringLiteral("preview %1, paper %2").arg(inPreview).arg(onPaper)));

        const QString text = test::pdfText(QDir(m_dir.path()).filePath(QStringLiteral("card.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Midnight Drive")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("真夜中のドライブ")), qPrintable(text));
    }
};

QTEST_MAIN(tst_CardOnPaper)
#include "tst_CardOnPaper.moc"
