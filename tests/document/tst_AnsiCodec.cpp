#include "document/AnsiCodec.h"

#include <QTest>

using namespace tavori;

// The code page as Windows maps it, exactly: what is written reads back as the
// same text, and every byte of a Windows file comes back as it was.
class tst_AnsiCodec : public QObject
{
    Q_OBJECT

private slots:
    void bothWays_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0x80") << QByteArray("a\x80z") << QStringLiteral("a\u0080z");
        QTest::newRow("0xA0") << QByteArray("\xA0") << QStringLiteral("\uF8F0");
        QTest::newRow("0xFD to 0xFF")
            << QByteArray("\xFD\xFE\xFF") << QStringLiteral("\uF8F1\uF8F2\uF8F3");
        // As second bytes they belong to their pair: 0x8180 is ÷, 0x88A0 is 院.
        QTest::newRow("0x80 and 0xA0 inside a pair")
            << QByteArray("\x81\x80\x89\x40\xA0") << QStringLiteral("÷院\uF8F0");
        QTest::newRow("between double-byte characters")
            << QByteArray("\x8B\xC8\xFD\x81\x60") << QStringLiteral("曲\uF8F1～");
        QTest::newRow("horizontal bar") << QByteArray("\x81\x5C") << QStringLiteral("―");
        QTest::newRow("swapped controls")
            << QByteArray("\x1A\x1C\x7F") << QStringLiteral("\u001A\u001C\u007F");
    }
    void bothWays()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(AnsiCodec::decode(bytes), text);
        QCOMPARE(AnsiCodec::encode(text), bytes);
        QCOMPARE(AnsiCodec::decodeFile(bytes), text);
    }

    // Characters that other systems type for a code page 932 character.
    void folds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("em dash") << QStringLiteral("A—B")
                                 << QByteArray("A\x81\x5C"
                                               "B");
        QTest::newRow("wave dash") << QStringLiteral("〜") << QByteArray("\x81\x60");
        QTest::newRow("minus sign") << QStringLiteral("−") << QByteArray("\x81\x7C");
        // A file an editor saved in UTF-8 may hold the JIS form.
        QTest::newRow("not sign") << QStringLiteral("`¬") << QByteArray("`\x81\xCA");
    }
    void folds()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(AnsiCodec::encode(text), bytes);
        // What a save gives back is the text in its code page form.
        QCOMPARE(AnsiCodec::decode(bytes), AnsiCodec::savedForm(text));
        QVERIFY(AnsiCodec::savedForm(text) != text);
    }

    // A character that would not read back as itself is one the code page
    // cannot hold; the error points at it.
    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("position");
        QTest::newRow("U+F86F reads back as №")
            << QStringLiteral("ab\uF86Fc") << QStringLiteral("\uF86F") << 2;
        QTest::newRow("after a swapped control")
            << QStringLiteral("x\u001A\u00A5") << QStringLiteral("\u00A5") << 2;
        QTest::newRow("after a Windows single byte")
            << QStringLiteral("\uF8F0한") << QStringLiteral("한") << 1;
        QTest::newRow("emoji") << QStringLiteral("曲😀") << QStringLiteral("😀") << 1;
        QTest::newRow("replacement character")
            << QStringLiteral("\uFFFD") << QStringLiteral("\uFFFD") << 0;
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QFETCH(int, position);
        try {
            AnsiCodec::encode(text);
            QFAIL("the text was encoded");
        } catch (const EncodeError& e) {
            QCOMPARE(e.character, character);
            QCOMPARE(e.position, qsizetype(position));
        }
    }

    // Every single byte and every pair of bytes of a file that reads as a
    // character is written back as that character. (The code page holds a few
    // characters twice, ≒ at 0x81E0 and 0x8790 for one; Windows too writes
    // the first form.)
    void everyCharacterRoundTrips()
    {
        int checked = 0;
        for (int lead = 0; lead < 256; ++lead) {
            for (int trail = -1; trail < 256; ++trail) {
                QByteArray bytes(1, char(lead));
                if (trail >= 0)
                    bytes.append(char(trail));
                const QString text = AnsiCodec::decode(bytes);
                if (text.contains(QChar::ReplacementCharacter))
                    continue;
                QByteArray back;
                try {
                    back = AnsiCodec::encode(text);
                } catch (const EncodeError& e) {
                    QFAIL(qPrintable(QStringLiteral("%1 read as %2 and cannot be written")
                                         .arg(QString::fromLatin1(bytes.toHex()),
                                              AnsiCodec::describe(e.character))));
                }
                QVERIFY2(AnsiCodec::decode(back) == text, bytes.toHex().constData());
                ++checked;
            }
        }
        QVERIFY(checked > 7000);
    }

    // Titles as a Linux editor or a script saves them, and as the program and
    // Windows write them: each file reads as the title it holds, whichever way
    // its bytes could also be read.
    void filesInEitherEncoding_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("inCodePage"); // the program can write it
        const char* const japanese[] = {
            "タイトル",
            "ラブソング",
            "夏の終わり",
            "ベスト・アルバム",
            "さくら（独唱）",
            "東京ラプソディ",
            "ありがとう～",
            "第九　合唱",
            "ﾃﾞｨｽｸ 1",
            "ﾗﾌﾞｿﾝｸﾞ",
            "①②③ № ㈱",
            "〒100-0001 ♪",
            "ＣＤ－Ｒ　２００１",
            "スピッツ / ロビンソン",
        };
        for (const char* t : japanese)
            QTest::newRow(t) << QString::fromUtf8(t) << true;
        // Latin letters with accents have no place in the code page.
        QTest::newRow("Café Bleu") << QStringLiteral("Café Bleu") << false;
        QTest::newRow("Sigur Rós") << QStringLiteral("Sigur Rós – Ágætis byrjun") << false;
    }
    void filesInEitherEncoding()
    {
        QFETCH(QString, title);
        QFETCH(bool, inCodePage);
        const QString line = QStringLiteral("\"%1\"\r\n").arg(title);
        QCOMPARE(AnsiCodec::decodeFile(line.toUtf8()), line);
        QCOMPARE(AnsiCodec::decodeFile("\xEF\xBB\xBF" + line.toUtf8()), line);
        if (!inCodePage)
            return;
        // What the program writes stays in the code page and reads back byte for byte.
        const QByteArray cp932 = AnsiCodec::encode(line);
        QVERIFY(!AnsiCodec::readsAsUtf8(cp932));
        QCOMPARE(AnsiCodec::decodeFile(cp932), AnsiCodec::savedForm(line));
        QCOMPARE(AnsiCodec::encode(AnsiCodec::decodeFile(cp932)), cp932);
    }

    void utf8FilesAreStillTold()
    {
        // "、" and "あ" in UTF-8 hold 0x80 and 0xA0 outside any code page pair.
        const QByteArray utf8 = QStringLiteral("夏、あ ♪").toUtf8();
        QCOMPARE(AnsiCodec::decodeFile(utf8), QStringLiteral("夏、あ ♪"));
    }
};

QTEST_GUILESS_MAIN(tst_AnsiCodec)
#include "tst_AnsiCodec.moc"
