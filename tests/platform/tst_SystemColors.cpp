/*
 * Checks how 32-bit colour values turn into a QColor. A value with its top bit set is an index
 * into the system colours: resolve looks it up in a palette, while onCard gives a fixed colour
 * whatever the application palette holds. Other values carry red, green and blue themselves, and
 * toValue packs a QColor back into that form. The table-driven tests take their rows from the
 * matching _data function, and distinctPalette supplies the palette that both lookups are tried
 * against.
 */
#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QTest>

using namespace tavori;

namespace {
// A palette in which every group and role has a colour of its own, so that a
// wrong role or group shows.
QPalette distinctPalette()
{
    QPalette p;
    int n = 0;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        // n runs on across the groups instead of restarting, so Active, Disabled and Inactive
        // share no colour: the first entry is 0x010203, the second 0x020406.
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            p.setColor(g, QPalette::ColorRole(r), QColor::fromRgb(QRgb(0x010203 * ++n)));
    }
    p.setCurrentColorGroup(QPalette::Active);
    return p;
}
} // namespace

class tst_SystemColors : public QObject
{
    Q_OBJECT
private slots:
    void resolve_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        const int active = QPalette::Active;
        QTest::newRow("window background") << qint32(0x80000005u) << active << int(QPalette::Base);
        QTest::newRow("window text") << qint32(0x80000008u) << active << int(QPalette::Text);
        QTest::newRow("button face") << qint32(0x8000000Fu) << active << int(QPalette::Button);
        QTest::newRow("inactive title bar")
            << qint32(0x80000003u) << int(QPalette::Inactive) << int(QPalette::Highlight);
        QTest::newRow("grey text")
            << qint32(0x80000011u) << int(QPalette::Disabled) << int(QPalette::Text);
        QTest::newRow("tooltip background")
            << qint32(0x80000018u) << active << int(QPalette::ToolTipBase);
        // One past the tooltip index 0x18. The top bit still makes it a system colour, and the
        // lookup falls back to the text colour.
        QTest::newRow("no such index") << qint32(0x80000019u) << active << int(QPalette::Text);
        QTest::newRow("all ones") << qint32(-1) << active << int(QPalette::Text);
    }
    void resolve()
    {
        QFETCH(qint32, value);
        QFETCH(int, group);
        QFETCH(int, role);
        const QPalette p = distinctPalette();
        QVERIFY(SystemColors::isSystemColor(value));
        QCOMPARE(SystemColors::resolve(value, p),
                 p.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    }

    // What lands on the card keeps the classic light scheme whatever the desktop's.
    void onCard_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("window background") << qint32(0x80000005u) << QColor(Qt::white);
        QTest::newRow("window text") << qint32(0x80000008u) << QColor(Qt::black);
        QTest::newRow("button face") << qint32(0x8000000Fu) << QColor(0xC0, 0xC0, 0xC0);
        QTest::newRow("highlight") << qint32(0x8000000Du) << QColor(0, 0, 0x80);
        QTest::newRow("tooltip background") << qint32(0x80000018u) << QColor(0xFF, 0xFF, 0xE1);
        QTest::newRow("no such index") << qint32(0x80000019u) << QColor(Qt::black);
        // With the top bit clear the bytes are read from the low end: 0x99 red, 0x66 green, 0x33
        // blue.
        QTest::newRow("ordinary colour") << qint32(0x00336699) << QColor(0x99, 0x66, 0x33);
    }
    void onCard()
    {
        QFETCH(qint32, value);
        QFETCH(QColor, colour);
        const QPalette before = QGuiApplication::palette();
        QGuiApplication::setPalette(distinctPalette());
        const QColor got = SystemColors::onCard(value);
        // The palette is application-wide, so it is put back before the comparison: a failing
        // QCOMPARE returns at once and would leave the test palette in place for later tests.
        QGuiApplication::setPalette(before);
        QCOMPARE(got, colour);
    }

    // Red in the lowest byte, and back again.
    void ordinaryColours()
    {
        QCOMPARE(SystemColors::resolve(0x00336699, distinctPalette()), QColor(0x99, 0x66, 0x33));
        QCOMPARE(SystemColors::resolve(0x00FFFFFF), QColor(Qt::white));
        QCOMPARE(SystemColors::toValue(QColor(0x99, 0x66, 0x33)), 0x00336699);
        QVERIFY(!SystemColors::isSystemColor(0x00FFFFFF));
    }
};

QTEST_MAIN(tst_SystemColors)
#include "tst_SystemColors.moc"
