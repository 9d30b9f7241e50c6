/*
 * Checks how text becomes numbers and numbers become text: what the boxes accept, the message for
 * text that is no number, and the written form of a float32. Qt Test calls a slot ending in _data
 * first, then runs the slot of the same name once per row of that table. The float tests go both
 * ways, since a written value has to read back unchanged. No test depends on another, and none
 * touches a file.
 */
#include "document/Numbers.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstring>

using namespace tavori;

class tst_Numbers : public QObject
{
    Q_OBJECT
private slots:
    void textToInt16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("whole") << "12" << true << 12;
        // A tie goes to the even neighbour: 10.5 lies midway between 10 and 11 and gives 10, while
        // 11.5 gives 12. Rounding halves up would give 11 here, and cutting off the fraction would
        // give 11 in the next row.
        QTest::newRow("half down to even") << "10.5" << true << 10;
        QTest::newRow("half up to even") << "11.5" << true << 12;
        QTest::newRow("negative half") << "-2.5" << true << -2;
        QTest::newRow("leading point") << ".5" << true << 0;
        QTest::newRow("blanks") << "  9 " << true << 9;
        QTest::newRow("largest") << "32767" << true << 32767;
        QTest::newRow("smallest") << "-32768" << true << -32768;
        // The tie between 32767 and 32768 goes to the even 32768, which an int16 cannot hold, so
        // the range has to be judged after rounding.
        QTest::newRow("rounds past the top") << "32767.5" << false << 0;
        QTest::newRow("too large") << "40000" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("number then letters") << "12pt" << false << 0;
        // As an input method types them.
        QTest::newRow("full-width digit") << "２" << true << 2;
        QTest::newRow("full-width sign") << "－１" << true << -1;
        QTest::newRow("full-width point") << "１２．５" << true << 12;
        QTest::newRow("minus sign") << "−3" << true << -3;
        QTest::newRow("full-width blanks") << "\u3000９\u3000" << true << 9;
        QTest::newRow("full-width letters") << "１２ｐｔ" << false << 0;
    }
    void textToInt16()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // The slot has the same name as the function it tests and hides it, hence the qualified
        // call.
        const auto r = tavori::textToInt16(text);
        QCOMPARE(r.has_value(), ok);
        if (ok)
            QCOMPARE(int(*r), value);
    }

    // The label file reads numbers as the program wrote them; only the boxes
    // take what an input method types.
    void fileNumbersStayAscii()
    {
        QVERIFY(!parseDecimal(QStringLiteral("１２")));
        QCOMPARE(*parseTypedNumber(QStringLiteral("１２．５")), 12.5);
    }

    void notANumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("letters") << "abc"
                                 << "「abc」は数値ではありません。";
        QTest::newRow("empty") << ""
                               << "数値が入っていません。";
        QTest::newRow("blanks") << "\u3000 "
                                << "数値が入っていません。";
    }
    void notANumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, said);
        QCOMPARE(tavori::notANumber(text), said);
    }

    void formatFloat32_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("fifteen") << 15.0f << "15";
        QTest::newRow("two and a half") << 2.5f << "2.5";
        // 0.1f holds about 0.10000000149, so this row fails if the value is widened to double and
        // printed with all its digits.
        QTest::newRow("a tenth") << 0.1f << "0.1";
        QTest::newRow("negative") << -3.25f << "-3.25";
    }
    void formatFloat32()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(tavori::formatFloat32(value), text);
        // and it reads back as the same float32
        QCOMPARE(float(*parseDecimal(text)), value);
    }
    void float32TextRoundTrips()
    {
        // Every float32 written reads back as the same float32, shortest form or not.
        QRandomGenerator random(932);
        for (int i = 0; i < 200000; ++i) {
            // Random bit patterns, unlike random numbers from a range, also reach subnormals and
            // the extremes of the exponent.
            const quint32 bits = random.generate();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
            const QString text = tavori::formatFloat32(value);
            QVERIFY2(!text.contains(QLatin1Char('e')), qPrintable(text));
            const std::optional<float> back = parseFloat32(text);
            // The bits are compared because == takes -0 and 0 for equal.
            QVERIFY2(back && std::memcmp(&*back, &value, sizeof value) == 0, qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(tst_Numbers)
#include "tst_Numbers.moc"
