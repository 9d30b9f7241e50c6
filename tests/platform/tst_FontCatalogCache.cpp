#include "platform/FontCatalog.h"
#include "support/TestSupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>

using namespace tavori;

namespace {
const QString kUnknown = QStringLiteral("Tavori Nowhere Sans");

// IPAGothic under a family name that no system has: the same letters count,
// so the font's tables keep their offsets.
QByteArray renamedGothic(const QString& family)
{
    QByteArray font =
        test::readAll(QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"));
    const QString ipa = QStringLiteral("IPAGothic");
    Q_ASSERT(family.size() == ipa.size());
    const auto utf16be = [](const QString& s) {
        QByteArray b;
        for (QChar c : s)
            b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return b;
    };
    font.replace(ipa.toLatin1(), family.toLatin1());
    font.replace(utf16be(ipa), utf16be(family));
    return font;
}
} // namespace

// The catalogue keeps the answers of the font database; these cases change what
// the right answer is after it has been asked once.
class tst_FontCatalogCache : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void answersAsTheDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("family");
        QTest::newRow("windows name") << QStringLiteral("ＭＳ 明朝") << true
                                      << FontCatalog::family(QStringLiteral("IPAMincho"));
        QTest::newRow("installed family") << QStringLiteral("IPAPGothic") << true
                                          << FontCatalog::family(QStringLiteral("IPAPGothic"));
        QTest::newRow("unknown") << kUnknown << false << kUnknown;
        QTest::newRow("blank") << QStringLiteral("  ") << false << QStringLiteral("  ");
    }
    // Asked again and again, the answer stays the first one.
    void answersAsTheDatabase()
    {
        QFETCH(QString, name);
        QFETCH(bool, available);
        QFETCH(QString, family);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(FontCatalog::isAvailable(name), available);
            QCOMPARE(FontCatalog::family(name), family);
        }
    }

    void followsSubstitutions()
    {
        QVERIFY(!FontCatalog::isAvailable(kUnknown));
        QFont::insertSubstitution(kUnknown, QStringLiteral("IPAGothic"));
        QVERIFY(FontCatalog::isAvailable(kUnknown));
        QCOMPARE(FontCatalog::family(kUnknown), FontCatalog::family(QStringLiteral("IPAGothic")));
        QFont::removeSubstitutions(kUnknown);
        QVERIFY(!FontCatalog::isAvailable(kUnknown));
        QCOMPARE(FontCatalog::family(kUnknown), kUnknown);
    }

    // A font added or removed while the program runs counts from then on.
    void followsTheFontDatabase()
    {
        const QString family = QStringLiteral("TavoriGth");
        const QByteArray font = renamedGothic(family);
        QVERIFY(!font.isEmpty());
        QVERIFY(!FontCatalog::isAvailable(family));
        const int id = QFontDatabase::addApplicationFontFromData(font);
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(family));
        QVERIFY(FontCatalog::isAvailable(family));
        QCOMPARE(FontCatalog::family(family), family);
        QVERIFY(QFontDatabase::removeApplicationFont(id));
        QVERIFY(!FontCatalog::isAvailable(family));
    }
};

QTEST_MAIN(tst_FontCatalogCache)
#include "tst_FontCatalogCache.moc"
