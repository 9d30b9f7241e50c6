#include "render/SheetCatalogue.h"

#include "platform/ProgramSettings.h"
#include "render/UserSheetProducts.h"
#include "support/TestSupport.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {

const char* const PaperSizes = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" _name="A4" pwg_size="iso_a4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" _name="US Letter" pwg_size="na_letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

// The shapes the installed templates come in: lengths in mm, in, pt and bare
// points, a paper of its own size, an equivalent of another part, shapes the
// program has no card for, and a file that breaks off.
const char* const Templates = R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Acme" part="D2" size="A4" _description="Disc labels">
    <Meta category="media"/>
    <Label-cd id="0" radius="58.5mm" hole="8.5mm" waste="2mm">
      <Markup-margin size="1mm"/>
      <Layout nx="1" ny="2" x0="46.5mm" y0="20mm" dx="0" dy="140mm"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="D2-bis" equiv="D2"/>
  <Template brand="Acme" part="US3" size="US-Letter" description="Disc labels">
    <Label-cd id="0" radius="2.3125in" hole="0.8125in" waste="0.0625in">
      <Layout nx="1" ny="1" x0="1.9375in" y0="0.5in" dx="0" dy="0"/>
      <Layout nx="2" ny="1" x0="0.25in" y0="5.5in" dx="3.5in" dy="0"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="PT" size="Other" width="595.276" height="841.89">
    <Label-cd id="0" radius="166.5" hole="58.5pt" waste="5">
      <Layout nx="1" ny="1" x0="130" y0="80" dx="0" dy="0"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="FRONT" size="A4">
    <Label-rectangle id="0" width="119.5mm" height="119.5mm" round="0mm">
      <Layout nx="1" ny="2" x0="45mm" y0="29.5mm" dx="139.5mm" dy="119.5mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="DVD" size="A4">
    <Label-rectangle id="0" width="183mm" height="270mm" round="0mm">
      <Layout nx="1" ny="1" x0="13.5mm" y0="13.5mm" dx="0" dy="0"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="ADDRESS" size="A4">
    <Label-rectangle id="0" width="70mm" height="37mm" round="0mm">
      <Layout nx="3" ny="8" x0="0" y0="0" dx="70mm" dy="37mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Acme" part="ROUND" size="A4">
    <Label-round id="0" radius="20mm">
      <Layout nx="4" ny="6" x0="5mm" y0="5mm" dx="50mm" dy="48mm"/>
    </Label-round>
  </Template>
  <Template brand="Acme" part="NOPAPER" size="B9">
    <Label-cd id="0" radius="58mm" hole="20mm">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="LAST" size="A4">
    <Label-cd id="0" radius="58mm" hole="20mm">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/>
    </Label-cd>
  </Template>
  <Template brand="Acme" part="BROKEN" size="A4">
    <Label-cd id="0" radius="58mm" hole="20mm"
)";

QPointF centreOf(const SheetProduct& p, qsizetype i)
{
    return p.labelRect(i).center();
}
} // namespace

class tst_SheetCatalogue : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }

    void init() { programSettings().clear(); }

    // The installed catalogue: its disc labels, the two-up A4 sheet of discs
    // where its template puts them (a radius of 58.7 mm and a hole of radius
    // 20.6 mm, one disc 137 mm below the other), its equivalents, and
    // card-sized rectangles for the cards.
    void readsTheInstalledTemplates()
    {
        const QList<SheetProduct> all =
            SheetCatalogue::readTemplates(SheetCatalogue::systemFolder());
        qsizetype discs = 0;
        for (const SheetProduct& p : all)
            discs += p.shape == SheetProduct::Shape::Disc;
        QVERIFY2(discs >= 80, qPrintable(QString::number(discs)));

        const SheetCatalogue catalogue = SheetCatalogue::load();
        const std::optional<SheetProduct> l6043 = catalogue.find(QStringLiteral("avery  l6043"));
        QVERIFY(l6043);
        QCOMPARE(l6043->source, SheetProduct::Source::Catalogue);
        QCOMPARE(l6043->paper, QSizeF(210, 297));
        QCOMPARE(l6043->outerDiameter, 117.4);
        QCOMPARE(l6043->innerDiameter, 41.2);
        QCOMPARE(l6043->positions().size(), 2);
        QCOMPARE(centreOf(*l6043, 0), QPointF(46 + 58.7, 21.8 + 58.7));
        QCOMPARE(centreOf(*l6043, 1), QPointF(46 + 58.7, 21.8 + 137 + 58.7));
        QCOMPARE(l6043->cardKind(), CardKind::Disc);

        // An equivalent takes its original's label and paper.
        const std::optional<SheetProduct> equiv = catalogue.find(QStringLiteral("Avery 5692-Disc"));
        QVERIFY(equiv);
        QCOMPARE(equiv->outerDiameter, 2 * 2.3125 * 25.4);
        QCOMPARE(equiv->paper, QSizeF(8.5 * 25.4, 11 * 25.4));

        QVERIFY(!catalogue.forCard(CardKind::Front).isEmpty());
        QVERIFY(!catalogue.forCard(CardKind::Rear).isEmpty());
        for (const SheetProduct& p : catalogue.forCard(CardKind::Front))
            QVERIFY(p.shape == SheetProduct::Shape::Rectangle);
    }

    // Lengths in every unit, a paper given by its size, equivalents, multiple
    // grids in reading order; shapes without a card and unknown papers left
    // out; a file that breaks off keeps what came before the break.
    void readsEveryFormOfTemplate()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("paper-sizes.xml"), PaperSizes));
        QVERIFY(test::writeAll(dir.filePath("acme-templates.xml"), Templates));
        const QList<SheetProduct> all = SheetCatalogue::readTemplates(dir.path());
        QStringList names;
        for (const SheetProduct& p : all)
            names << p.part;
        QCOMPARE(names, (QStringList{"D2", "D2-bis", "DVD", "FRONT", "LAST", "PT", "US3"}));

        const auto named = [&](const char* part) {
            return *std::find_if(all.begin(), all.end(),
                                 [&](const SheetProduct& p) { return p.part == part; });
        };
        const SheetProduct d2 = named("D2");
        QCOMPARE(d2.outerDiameter, 117.0);
        QCOMPARE(d2.innerDiameter, 17.0);
        QCOMPARE(d2.description, QStringLiteral("Disc labels"));
        QCOMPARE(named("D2-bis").positions(), d2.positions());
        QCOMPARE(named("D2-bis").brand, QStringLiteral("Acme"));

        const SheetProduct pt = named("PT");
        QVERIFY(qAbs(pt.outerDiameter - 333 * 25.4 / 72) < 1e-9);
        QCOMPARE(qRound(pt.paper.width()), 210);
        QVERIFY(qAbs(pt.labelRect(0).left() - 130 * 25.4 / 72) < 1e-9);

        // Rows from the top, each from the left.
        const QList<QPointF> us3 = named("US3").positions();
        QCOMPARE(us3.size(), 3);
        QCOMPARE(us3[0], QPointF(1.9375 * 25.4, 0.5 * 25.4));
        QCOMPARE(us3[1], QPointF(0.25 * 25.4, 5.5 * 25.4));
        QCOMPARE(us3[2], QPointF(3.75 * 25.4, 5.5 * 25.4));

        QCOMPARE(named("FRONT").cardKind(), CardKind::Front);
        QCOMPARE(named("DVD").cardKind(), CardKind::Dvd);
        QVERIFY(named("DVD").turnsCard(CardKind::Dvd));
        QVERIFY(!named("FRONT").turnsCard(CardKind::Front));
    }

    // Without the templates the program's own entries remain, and so do the
    // user's own; a name asked for finds the user's before the program's.
    void fallsBackToItsOwnEntries()
    {
        QTemporaryDir empty;
        const SheetCatalogue none = SheetCatalogue::load(empty.path());
        QCOMPARE(none.products().size(), SheetCatalogue::builtIn().size());
        const SheetCatalogue missing = SheetCatalogue::load(empty.filePath("no-such-folder"));
        QCOMPARE(missing.products().size(), SheetCatalogue::builtIn().size());
        const std::optional<SheetProduct> own = missing.find(QStringLiteral("TAVORI CD-A4-2"));
        QVERIFY(own);
        QCOMPARE(own->outerDiameter, 117.0);
        QCOMPARE(own->innerDiameter, 41.0);
        for (const SheetProduct& p : SheetCatalogue::builtIn())
            for (qsizetype i = 0; i < p.positions().size(); ++i)
                QVERIFY(QRectF(QPointF(0, 0), p.paper).contains(p.labelRect(i)));

        SheetProduct mine;
        mine.brand = UserSheetProducts::brand();
        mine.part = QStringLiteral("三面");
        mine.source = SheetProduct::Source::User;
        mine.paper = QSizeF(210, 297);
        mine.outerDiameter = 116;
        mine.innerDiameter = 40;
        mine.grids.append({1, 2, 47, 20, 0, 130});
        QVERIFY(UserSheetProducts::save({mine}));
        const SheetCatalogue withMine = SheetCatalogue::load(empty.path());
        const std::optional<SheetProduct> back = withMine.find(QStringLiteral("ユーザー 三面"));
        QVERIFY(back);
        QCOMPARE(back->source, SheetProduct::Source::User);
        QCOMPARE(back->positions(), mine.positions());
        QCOMPARE(back->outerDiameter, 116.0);

        // An edited settings file with a hole wider than the disc is no product.
        programSettings().setValue(QStringLiteral("SheetProducts/1/inner"), 200);
        QVERIFY(UserSheetProducts::load().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_SheetCatalogue)
#include "tst_SheetCatalogue.moc"
