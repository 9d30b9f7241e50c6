#include "render/PreviewTextBox.h"
#include "render/TextLayout.h"
#include "support/CardImages.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace tavori;

namespace {
const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kText = QStringLiteral("夜明けの街 Blue Tunnel\r\n終曲 Homeward bound");

// A text box on a client area, as the preview holds it.
struct Shown
{
    QWidget client;
    PreviewTextBox* box = new PreviewTextBox(Qt::AlignLeft, &client);
    Shown()
    {
        client.resize(600, 400);
        box->placeMm(5, 5, 100, 40);
        box->setText(kText);
    }
    QImage grab() const { return test::grabElement(*box); }
};
} // namespace

// Text keeps what it has shaped and wrapped from one paint to the next; what
// it shows must still follow every change of font, size and width.
class tst_TextLayoutReuse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void followsTheFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("other family") << kMincho << 10.0 << false << false;
        QTest::newRow("other size") << kGothic << 14.0 << false << false;
        QTest::newRow("bold") << kGothic << 10.0 << true << false;
        QTest::newRow("italic") << kGothic << 10.0 << false << true;
    }
    void followsTheFont()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        Shown s;
        QVERIFY(s.box->setFontName(kGothic));
        QVERIFY(s.box->setFontSize(10));
        const QImage plain = s.grab();

        QVERIFY(s.box->setFontName(name));
        QVERIFY(s.box->setFontSize(size));
        s.box->setFontBold(bold);
        s.box->setFontItalic(italic);
        const QImage changed = s.grab();
        QVERIFY(changed != plain);
        // The same settings again, as every draw gives them, change nothing.
        QVERIFY(s.box->setFontName(name));
        QVERIFY(s.box->setFontSize(size));
        QCOMPARE(s.grab(), changed);

        QVERIFY(s.box->setFontName(kGothic));
        QVERIFY(s.box->setFontSize(10));
        s.box->setFontBold(false);
        s.box->setFontItalic(false);
        QCOMPARE(s.grab(), plain);

        // A box made afresh with the new font shows what the reused one showed.
        Shown fresh;
        QVERIFY(fresh.box->setFontName(name));
        QVERIFY(fresh.box->setFontSize(size));
        fresh.box->setFontBold(bold);
        fresh.box->setFontItalic(italic);
        QCOMPARE(fresh.grab(), changed);
    }

    // A narrower box wraps the same paragraph again.
    void followsTheWidth()
    {
        const TextLayout layout(kGothic, 10, false, false);
        const QString paragraph = QStringLiteral("one two three four five six seven eight");
        const qsizetype wide = layout.wrap(paragraph, 100, 10).size();
        const qsizetype narrow = layout.wrap(paragraph, 20, 10).size();
        QCOMPARE(wide, 1);
        QVERIFY(narrow > 1);
        QCOMPARE(layout.wrap(paragraph, 20, 2).size(), 2);
        QCOMPARE(layout.wrap(paragraph, 100, 10).size(), wide);
        // A copy measures as its original.
        const TextLayout copy = layout;
        QCOMPARE(copy.widthMm(paragraph), layout.widthMm(paragraph));
        QVERIFY(copy.widthMm(paragraph) > TextLayout(kGothic, 8, false, false).widthMm(paragraph));
    }
};

QTEST_MAIN(tst_TextLayoutReuse)
#include "tst_TextLayoutReuse.moc"
