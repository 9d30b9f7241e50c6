/*
 * Feeds the music readers bytes, cue sheets, audio files, folders and disc images, and compares
 * the tracks, lengths, notes and printed lines that come back. The first slots look at decoding
 * alone, the middle ones write real files into a temporary folder and read them through the single
 * readers or readMusicSources, and the last ones check formatting and code page folding. Qt Test
 * pairs a slot named X_data with X: the first fills a table, and the second runs once for each row
 * and fetches the columns by name. Readers tell of trouble through the notes of a TrackList, so
 * many checks search those notes as well as the tracks.
 */
#include "document/AnsiCodec.h"
#include "document/AnsiFolding.h"
#include "document/music/AudioTags.h"
#include "document/music/CompactDisc.h"
#include "document/music/CueSheet.h"
#include "document/music/MusicSources.h"
#include "document/music/MusicText.h"
#include "document/music/TrackList.h"
#include "support/MusicFixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;
using tavori::test::Tags;

namespace {

// Lets a row be written as readable text and still reach the reader as the code page's bytes. The
// text must be one the code page can hold, or the expected side of the row could not match.
QByteArray sjis(const QString& text)
{
    return AnsiCodec::encode(text);
}

// Keeps the order of the list, so comparing the result checks sorting and count together with the
// text.
QStringList titles(const TrackList& list)
{
    QStringList out;
    for (const Track& t : list.tracks)
        out << t.title;
    return out;
}

// Searches for a part of a note, so a test pins the telling words and not the whole sentence.
// Asked with a negated result, it shows that a certain complaint was not made, while other notes
// may still be there.
bool anyNoteHas(const TrackList& list, const QString& part)
{
    for (const QString& n : list.notes) {
        if (n.contains(part))
            return true;
    }
    return false;
}

// Times are minutes, seconds and frames, with 75 frames to a second. Track 2 has both a gap (INDEX
// 00) and a start (INDEX 01), and a performer of its own, while tracks 1 and 3 have none and fall
// back on the sheet's. The last track has no end in the sheet, so its length depends on the audio
// file. The literal holds UTF-8 bytes; tests that want another encoding convert it first.
const char kCueSheet[] = "REM GENRE Pop\r\n"
                         "REM DATE 1998\r\n"
                         "PERFORMER \"夜空楽団\"\r\n"
                         "TITLE \"星の記憶\"\r\n"
                         "FILE \"disc.wav\" WAVE\r\n"
                         "  TRACK 01 AUDIO\r\n"
                         "    TITLE \"はじまり\"\r\n"
                         "    INDEX 01 00:00:00\r\n"
                         "  TRACK 02 AUDIO\r\n"
                         "    TITLE \"遠い街\"\r\n"
                         "    PERFORMER \"客演 花子\"\r\n"
                         "    INDEX 00 03:20:00\r\n"
                         "    INDEX 01 03:25:37\r\n"
                         "  TRACK 03 AUDIO\r\n"
                         "    TITLE \"おわり\"\r\n"
                         "    INDEX 01 07:00:00\r\n";

} // namespace

// Holds no fields: each slot makes its own input and, where files are needed, its own temporary
// folder, so the slots can run singly or in any order.
class tst_MusicReaders : public QObject
{
    Q_OBJECT

private slots:
    // Fields labelled Latin-1 whose bytes may in truth be Shift_JIS. Each row gives bytes and the
    // text that the decoder has to arrive at with no hint from the caller.
    void latin1Field_data()
    {
        // QFETCH looks columns up by name and type, so a change here must be made in latin1Field
        // as well.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("Shift_JIS kanji and kana") << sjis("夜空のムコウ") << "夜空のムコウ";
        QTest::newRow("Shift_JIS with ASCII") << sjis("SMAP ベスト 1998") << "SMAP ベスト 1998";
        // Half-width katakana are single bytes from 0xA1 to 0xDF, where Latin-1 has signs and
        // accented capitals. These five bytes, B1 D9 CA DE D1, would be ±ÙÊÞÑ if the label were
        // believed.
        QTest::newRow("half-width katakana") << sjis("ｱﾙﾊﾞﾑ") << "ｱﾙﾊﾞﾑ";
        // In Shift_JIS 0xE9 opens a two-byte character, and here nothing follows it, so the bytes
        // cannot be Shift_JIS as a whole.
        QTest::newRow("Latin-1 accent at the end") << QByteArray("Caf\xE9") << "Café";
        // ö r is a pair of the code page's user-defined rows, which no tagger meant.
        QTest::newRow("Latin-1 that pairs up") << QByteArray("Bj\xF6rk") << "Björk";
        // The literal is split because a hex escape takes as many hex digits as follow: unsplit,
        // the b and e of "ber" would become part of it. Alone, 0xDC is also the half-width
        // katakana ﾜ, so the bytes are legal in both readings.
        QTest::newRow("Latin-1 lone katakana byte") << QByteArray("\xDC"
                                                                  "ber")
                                                    << "Über";
        // 0xE8 is a lead byte and the "s" after it, 0x73, a legal trail byte, so the two could be
        // one kanji. The expected text keeps them as è and s.
        QTest::newRow("Latin-1 level-2 pair") << QByteArray("Tr\xE8s bien") << "Très bien";
        // The length is given because a QByteArray made from a plain literal stops at the first
        // NUL. It counts 5 letters, 2 blanks and 4 NULs, 11 in all; both kinds of padding must go.
        QTest::newRow("padded with NULs and blanks")
            << QByteArray("Title  \0\0\0\0", 11) << "Title";
        QTest::newRow("empty") << QByteArray() << "";
    }
    // Names no encoding, so the decoder has to decide from the bytes alone.
    void latin1Field()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(MusicText::decodeLatin1Field(bytes), text);
    }

    // Titles as Windows taggers wrote them in Windows-1252 and as Japanese
    // taggers wrote them in Shift_JIS, in the same kind of field.
    void eightBitTitles_data()
    {
        // Most of these rows turn on whether a high byte and its neighbour form a legal Shift_JIS
        // pair, and on what to believe when they do.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // 0x92 with the "t" after it (0x74) is the kanji 稚 in Shift_JIS, yet inside an English
        // word it has to come out as the quote of Windows-1252. windows1252InId3v1 reads the same
        // bytes both ways.
        QTest::newRow("right quote in a word")
            << QByteArray("Don\x92t Stop Me Now") << "Don’t Stop Me Now";
        QTest::newRow("right quote, other pair")
            << QByteArray("Wond\x92ring Aloud") << "Wond’ring Aloud";
        // A blank (0x20) lies below the trail bytes of Shift_JIS, which start at 0x40, so 0x96
        // cannot open a pair here.
        QTest::newRow("en dash before a blank")
            << QByteArray("Heroes \x96 Live") << "Heroes – Live";
        QTest::newRow("ellipsis before a blank")
            << QByteArray("Wait\x85 and see") << "Wait… and see";
        // The lead byte is the last one, so it has no trail byte to pair with.
        QTest::newRow("ellipsis at the end") << QByteArray("And then\x85") << "And then…";
        // The opening quote 0x93 and the "H" (0x48) make a legal pair, but the closing quote 0x94
        // ends the field without a trail byte.
        QTest::newRow("curly quotes") << QByteArray("\x93Heroes\x94") << "“Heroes”";
        // Split after the escape, since B and E are hex digits too. All three umlauts fall among
        // the half-width katakana, so the whole field is legal Shift_JIS as ﾜBER ﾄﾖ, and legality
        // alone cannot settle it.
        QTest::newRow("capitals with umlauts") << QByteArray("\xDC"
                                                             "BER \xC4\xD6")
                                               << "ÜBER ÄÖ";
        QTest::newRow("accents in words")
            << QByteArray("Sigur R\xF3s \x96 \xC1g\xE6tis byrjun") << "Sigur Rós – Ágætis byrjun";
        // The trail bytes are the ASCII letters A and C, so in Windows-1252 the field would read
        // ƒAƒC. It guards against a rule that distrusts any pair with a letter as its second byte.
        QTest::newRow("katakana, lead bytes before ASCII")
            << QByteArray("\x83\x41\x83\x43") << "アイ";
        // With a single pair the field offers the least evidence there can be, and it must still
        // be read as Japanese.
        QTest::newRow("one kanji alone") << sjis("桜") << "桜";
        QTest::newRow("one kanji after Latin letters") << sjis("CD盤") << "CD盤";
        // Latin letters with one pair right behind them, much like the quote in "Don’t", except
        // that here the pair is a real kanji.
        QTest::newRow("one kanji after a word") << sjis("Disc壱") << "Disc壱";
        QTest::newRow("kanji and kana with Latin")
            << sjis("B'z 愛のバクダン") << "B'z 愛のバクダン";
        QTest::newRow("Shift_JIS with a dash") << sjis("夜空 ― ライブ") << "夜空 ― ライブ";
        QTest::newRow("half-width katakana word") << sjis("ｽﾏｯﾌﾟ ﾍﾞｽﾄ") << "ｽﾏｯﾌﾟ ﾍﾞｽﾄ";
        // The label says Latin-1 but the bytes are UTF-8, and they have to be recognised as such
        // before either eight-bit reading is tried on them.
        QTest::newRow("UTF-8 in a Latin-1 field") << QString("Café 夜空").toUtf8() << "Café 夜空";
        QTest::newRow("ASCII") << QByteArray("Plain Title") << "Plain Title";
    }
    // The same call as in latin1Field, so both tables hold for one set of rules: a change that
    // mends a row here must not break one there.
    void eightBitTitles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(MusicText::decodeLatin1Field(bytes), text);
    }

    // Covers the encodings a user may pick by hand, and how a pick overrides what the decoder
    // would find out by itself.
    void chosenEncoding()
    {
        const QList<MusicText::Encoding> encodings = MusicText::encodings();
        QStringList captions;
        for (const MusicText::Encoding& e : encodings)
            captions << e.caption;
        // Pins the first four captions in their order, with automatic detection (自動) in front.
        // Later entries may change place; of those, GB18030 is asked for by name.
        QCOMPARE(captions.mid(0, 4), QStringList({"自動", "シフトJIS", "UTF-8", "Windows-1252"}));
        QVERIFY2(captions.contains("GB18030"), qPrintable(captions.join(' ')));

        // A Chinese sheet reads as code page 932 by itself; chosen, as GB18030.
        QStringEncoder gbk("GB18030");
        // The encoder returns a lazy result that does its work on conversion, so it is stored as a
        // QByteArray and not with auto.
        const QByteArray sheet = gbk.encode(QStringLiteral("TITLE \"月亮代表我的心\"\r\n"));
        QVERIFY(!MusicText::decodeCueSheet(sheet).contains(QStringLiteral("月亮代表我的心")));
        QCOMPARE(MusicText::decodeCueSheet(sheet, "GB18030"),
                 QStringLiteral("TITLE \"月亮代表我的心\"\r\n"));
        // Chosen, Windows-1252 is taken even where Shift_JIS would read.
        QCOMPARE(MusicText::decodeLatin1Field("\x83\x41", "windows-1252"), QStringLiteral("ƒA"));
        // Naming the encoding that detection would find too must give the same text.
        QCOMPARE(MusicText::decodeLatin1Field(sjis("夜空"), "Shift_JIS"), QStringLiteral("夜空"));
        // A byte that the chosen code page has no character for is marked.
        QVERIFY(MusicText::hasUnreadable(MusicText::decodeLatin1Field("A\x81", "windows-1252")));
    }

    // One sheet is written in three encodings that carry no mark of their own, and each file must
    // give the same album and title.
    void cueSheetsInOtherEncodings()
    {
        QTemporaryDir dir;
        const QString text = QStringLiteral("PERFORMER \"Jethro Tull\"\r\nTITLE \"Aqualung\"\r\n"
                                            "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n"
                                            "    TITLE \"Wond’ring Aloud\"\r\n"
                                            "    INDEX 01 00:00:00\r\n");
        // Windows-1252, as a Windows ripper writes it.
        QByteArray cp1252 = text.toLatin1();
        // Latin-1 has no curly quote, so toLatin1 wrote a question mark in its place, and this
        // puts the Windows-1252 byte there. That works because the text has no question mark of
        // its own.
        cp1252.replace(QByteArray("?"), QByteArray("\x92"));
        QVERIFY(test::writeAll(dir.filePath("w.cue"), cp1252));
        // UTF-16 without a byte order mark.
        QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        // These are the code units in the machine's own order, which makes u.cue little-endian on
        // the usual processors.
        QVERIFY(test::writeAll(dir.filePath("u.cue"), utf16));
        // Built by hand with the high byte first, so this file is big-endian on any machine: "P"
        // becomes 00 50, and the quote U+2019 becomes 20 19.
        QByteArray utf16be;
        for (const QChar c : text)
            utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QVERIFY(test::writeAll(dir.filePath("b.cue"), utf16be));
        for (const char* name : {"w.cue", "u.cue", "b.cue"}) {
            const TrackList list = readCueSheet(dir.filePath(name));
            QCOMPARE(list.album, QStringLiteral("Aqualung"));
            QCOMPARE(titles(list), QStringList({"Wond’ring Aloud"}));
            // Complaints about a line carry its number before 行目, so finding none means that no
            // line was rejected. Other notes are allowed, since a.wav does not exist here.
            QVERIFY2(!anyNoteHas(list, QStringLiteral("行目")), qPrintable(list.notes.join('\n')));
        }
        // Text that reads only with replacement characters says so.
        QVERIFY(test::writeAll(dir.filePath("bad.cue"),
                               "TITLE \"A\x81 B\"\nTRACK 01 AUDIO\n INDEX 01 00:00:00\n"));
        // 0x81 has no character in Windows-1252, cannot begin one in UTF-8, and has no partner in
        // Shift_JIS because a blank follows. No reading is whole, so the user is told that
        // characters were lost.
        QVERIFY(anyNoteHas(readCueSheet(dir.filePath("bad.cue")),
                           QStringLiteral("bad.cue には読めない文字")));
    }

    // The rows differ in encoding and byte order mark but share the opening words, which is what
    // cueSheetText compares.
    void cueSheetText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("TITLE \"星の記憶 Café\"");
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        // FF FE announces little-endian text, while the code units are appended in the machine's
        // own order, so this row supposes a little-endian machine.
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16 with BOM") << utf16;
        // The code page has no é, so this row needs a text of its own. It has the full-width tilde
        // ～ instead, which must survive the round trip.
        const QString cp932 = QStringLiteral("TITLE \"星の記憶 ～ 夜\"");
        QTest::newRow("code page 932") << sjis(cp932);
    }
    void cueSheetText()
    {
        QFETCH(QByteArray, bytes);
        const QString text = MusicText::decodeCueSheet(bytes);
        // Compares up to the blank after 記憶 and no further, since the code page row goes on
        // differently from the others.
        QVERIFY2(text.startsWith(QStringLiteral("TITLE \"星の記憶 ")), qPrintable(text));
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        // A byte order mark that was decoded but not taken off would stay in front as U+FEFF,
        // invisible when the text is printed.
        QVERIFY(!text.contains(QChar(0xFEFF)));
    }

    // The same three tracks as code page 932, as UTF-8 with a mark, and with bare line feeds;
    // neither encoding nor line ends may change the result.
    void cueSheetInBothEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("code page 932") << sjis(QString::fromUtf8(kCueSheet));
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + QByteArray(kCueSheet);
        QTest::newRow("UTF-8, LF only") << QByteArray(kCueSheet).replace("\r\n", "\n");
    }
    void cueSheetInBothEncodings()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("album.cue"), bytes));
        // The sheet names disc.wav; the rip was converted to FLAC since.
        QVERIFY(test::writeFlac(dir.filePath("disc.flac"), 600.0));

        QStringList audio;
        // The second argument receives the audio files that the sheet was matched with. Below it
        // has to name the FLAC found on disk, not the disc.wav written in the sheet.
        const TrackList list = readCueSheet(dir.filePath("album.cue"), &audio);
        QCOMPARE(list.album, QStringLiteral("星の記憶"));
        QCOMPARE(list.albumArtist, QStringLiteral("夜空楽団"));
        QCOMPARE(list.date, QStringLiteral("1998"));
        QCOMPARE(titles(list), QStringList({"はじまり", "遠い街", "おわり"}));
        QCOMPARE(list.tracks[1].artist, QStringLiteral("客演 花子"));
        // Track 1 has no PERFORMER line, so it takes over the one given for the whole sheet,
        // unlike track 2 just above.
        QCOMPARE(list.tracks[0].artist, QStringLiteral("夜空楽団"));
        // 03:25:37 is 205.49 s; the next starts at 420 s; the file ends at 600 s.
        QCOMPARE(lengthText(list.tracks[0].lengthMs), QStringLiteral("3:25"));
        // Track 2 runs from 205.49 s to 420 s, which is 214.51 s. Expecting 3:35 and not 3:34
        // shows that lengths are rounded to the nearest second.
        QCOMPARE(lengthText(list.tracks[1].lengthMs), QStringLiteral("3:35"));
        QCOMPARE(lengthText(list.tracks[2].lengthMs), QStringLiteral("3:00"));
        QCOMPARE(audio, QStringList({dir.filePath("disc.flac")}));
        // An empty list also shows that using the FLAC in place of the WAV is no reason for a
        // note.
        QVERIFY2(list.notes.isEmpty(), qPrintable(list.notes.join('\n')));
    }

    // Here the times start again at zero with each FILE line, so a track that crosses into the
    // next file has to be added up from both.
    void cueSheetWithAFilePerTrack()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("disc.cue"),
                               "TITLE \"Split\"\n"
                               "FILE \"01 One.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"One\"\n"
                               "    INDEX 01 00:00:00\n"
                               "FILE \"02 Two.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Two\"\n"
                               "    INDEX 00 00:00:00\n    INDEX 01 00:02:00\n"));
        QVERIFY(test::writeWav(dir.filePath("01 One.wav"), 61));
        // This title would turn up in the list if the folder scan added the file once more beside
        // the sheet that already covers it.
        QVERIFY(test::writeWav(dir.filePath("02 Two.wav"), 92, {{"TITLE", "not listed twice"}}));
        const TrackList list = readMusicSources({dir.path()});
        QCOMPARE(titles(list), QStringList({"One", "Two"}));
        // The pregap before INDEX 01 belongs to the track before: 61 s and 2 s.
        QCOMPARE(lengthText(list.tracks[0].lengthMs), QStringLiteral("1:03"));
        // The file lasts 92 s and the track starts at 2 s, which leaves 90 s.
        QCOMPARE(lengthText(list.tracks[1].lengthMs), QStringLiteral("1:30"));
    }

    // A rip with a file for each track and the gaps appended to the file
    // before, as a Windows ripper writes by default: each INDEX 01 but the
    // first follows a FILE line of its own.
    void cueSheetWithGapsAppended()
    {
        // Track 2 is declared under the first file but starts in the second: its INDEX 00 comes
        // before the next FILE line and its INDEX 01 after it. A parser that ties a track to the
        // file it was declared under would get the lengths wrong.
        QTemporaryDir dir;
        QVERIFY(
            test::writeAll(dir.filePath("Range.cue"),
                           "REM GENRE Rock\r\nREM DATE 1977\r\nREM DISCID 2A0B3C04\r\n"
                           "REM COMMENT \"ExactAudioCopy v1.6\"\r\n"
                           "PERFORMER \"Band\"\r\nTITLE \"Album\"\r\n"
                           "FILE \"01 - One.wav\" WAVE\r\n"
                           "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    PERFORMER \"Band\"\r\n"
                           "    INDEX 01 00:00:00\r\n"
                           "  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n    PERFORMER \"Band\"\r\n"
                           "    INDEX 00 02:48:20\r\n"
                           "FILE \"02 - Two.wav\" WAVE\r\n    INDEX 01 00:00:00\r\n"
                           "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n    PERFORMER \"Band\"\r\n"
                           "    INDEX 00 03:11:00\r\n"
                           "FILE \"03 - Three.wav\" WAVE\r\n    INDEX 01 00:00:00\r\n"));
        QVERIFY(test::writeWav(dir.filePath("01 - One.wav"), 170));
        QVERIFY(test::writeWav(dir.filePath("02 - Two.wav"), 193));
        QVERIFY(test::writeWav(dir.filePath("03 - Three.wav"), 180, {{"TITLE", "not again"}}));

        // Reads the sheet by itself and then the folder around it. Both must give the same three
        // tracks, so the tag "not again" in the third file may not show up in either.
        for (const QString& source : {dir.filePath("Range.cue"), dir.path()}) {
            const TrackList list = readMusicSources({source});
            QCOMPARE(titles(list), QStringList({"One", "Two", "Three"}));
            // The gap stays with the track before it, so each track is as long as its file: 170 s,
            // 193 s and 180 s. The performer equals the album's and is therefore left out of the
            // lines.
            QCOMPARE(trackLines(list, TrackLineFormat::NumberTitleLength),
                     QStringList({"01. One  2:50", "02. Two  3:13", "03. Three  3:00"}));
            QVERIFY2(list.notes.isEmpty(), qPrintable(list.notes.join('\n')));
        }
    }

    // Sheets that mark each track with INDEX 00 alone, one file a track.
    void cueSheetWithOnlyIndexZero()
    {
        // With no INDEX 01 to go by, INDEX 00 has to serve as the start. The third track has no
        // index at all, and 3.wav is left unwritten.
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("d.cue"),
                               "FILE \"1.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"A\"\n"
                               "    INDEX 00 00:00:00\n"
                               "FILE \"2.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"B\"\n"
                               "    INDEX 00 00:00:00\n"
                               "FILE \"3.wav\" WAVE\n  TRACK 03 AUDIO\n    TITLE \"C\"\n"));
        QVERIFY(test::writeWav(dir.filePath("1.wav"), 65));
        QVERIFY(test::writeWav(dir.filePath("2.wav"), 125));
        const TrackList list = readCueSheet(dir.filePath("d.cue"));
        QCOMPARE(lengthText(list.tracks[0].lengthMs), QStringLiteral("1:05"));
        QCOMPARE(lengthText(list.tracks[1].lengthMs), QStringLiteral("2:05"));
        // A length of -1 means unknown, as opposed to a track of no length.
        QCOMPARE(list.tracks[2].lengthMs, -1);
        // Track 2 may not be reported, because its INDEX 00 was used instead; track 3 had nothing
        // to use and has to be.
        QVERIFY(!anyNoteHas(list, QStringLiteral("トラック 2 には INDEX 01")));
        QVERIFY(anyNoteHas(list, QStringLiteral("トラック 3 には INDEX 01 がありません")));
    }

    // Without the audio, a track's length is still known if another track follows it: the second
    // runs from 205.49 s to 420 s. The third would need the end of the file, so it gets -1 and a
    // note.
    void cueSheetWithoutItsAudio()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("album.cue"), QByteArray(kCueSheet)));
        const TrackList list = readCueSheet(dir.filePath("album.cue"));
        QCOMPARE(list.tracks.size(), 3);
        QVERIFY(list.tracks[1].lengthMs > 0);
        QCOMPARE(list.tracks[2].lengthMs, -1);
        QVERIFY(anyNoteHas(list, QStringLiteral("トラック 3 の長さが分かりません")));
    }

    // Works on text alone, with no files. Damage on one line must not stop the parser, which goes
    // on and leaves a numbered note.
    void damagedCueSheet()
    {
        const CueSheet sheet = parseCueSheet(QStringLiteral("TITLE \"Half\n"
                                                            "TRACK xx AUDIO\n"
                                                            "TRACK 02 AUDIO\n"
                                                            "  INDEX 01 3:99:00\n"
                                                            "  \x01\x02garbage\n"
                                                            "TRACK 03 MODE1/2352\n"
                                                            "  TITLE \"Data\"\n"));
        QCOMPARE(sheet.title, QStringLiteral("Half"));
        // One track is left of three: the one numbered xx is dropped because its number cannot be
        // read, and the third because it holds data.
        QCOMPARE(sheet.tracks.size(), 1);
        QCOMPARE(sheet.tracks[0].number, 2);
        // 99 is no valid count of seconds, so the time is refused and the start stays unknown, yet
        // the track itself is kept.
        QCOMPARE(sheet.tracks[0].start, -1);
        QCOMPARE(sheet.tracks[0].title, QString()); // the data track's title is not its
        const QString notes = sheet.notes.join('\n');
        // Lines are numbered from 1 in the notes, matching what an editor shows. The unclosed
        // quote is reported although the title was still taken as Half.
        QVERIFY2(notes.contains(QStringLiteral("1 行目: 引用符が閉じていません")),
                 qPrintable(notes));
        QVERIFY(notes.contains(QStringLiteral("2 行目: トラック番号が読めません")));
        QVERIFY(notes.contains(QStringLiteral("4 行目: 時間が読めません")));
        QVERIFY(notes.contains(QStringLiteral("5 行目: 読めない行です")));
        // The data track is left out of the list but counted in a note, so the gap in the
        // numbering is explained.
        QVERIFY(notes.contains(QStringLiteral("データトラック 1 個")));
    }

    // The noise is the same in each run: 37 is odd, so the product goes through all 256 byte
    // values once in every 256 steps, line ends and NULs included.
    void notACueSheet()
    {
        QTemporaryDir dir;
        QByteArray noise;
        for (int i = 0; i < 5000; ++i)
            noise.append(char((i * 37) % 256));
        QVERIFY(test::writeAll(dir.filePath("noise.cue"), noise));
        const TrackList list = readMusicSources({dir.filePath("noise.cue")});
        QVERIFY(list.tracks.isEmpty());
        QVERIFY(anyNoteHas(list, QStringLiteral("noise.cue に曲が見つかりません。")));
        // Noise can hold many bad lines, and the number of notes has to stay bounded all the same.
        QVERIFY(list.notes.size() <= 24);
    }

    // Writes one set of tags into three containers that store them differently, and expects the
    // same fields back from all of them.
    void tagsOfEachFormat()
    {
        QTemporaryDir dir;
        // Track and disc are given as "number/total"; just the part before the slash is kept, so
        // 3/12 becomes 3 and 2/2 becomes 2.
        const Tags tags{{"TITLE", "曲名 Été"},   {"ARTIST", "歌手"},      {"ALBUM", "アルバム"},
                        {"ALBUMARTIST", "楽団"}, {"TRACKNUMBER", "3/12"}, {"DISCNUMBER", "2/2"}};
        QVERIFY(test::writeWav(dir.filePath("a.wav"), 205.4, tags));
        QVERIFY(test::writeFlac(dir.filePath("a.flac"), 61.6, tags));
        QVERIFY(test::writeMp3(dir.filePath("a.mp3"), tags));
        for (const char* name : {"a.wav", "a.flac", "a.mp3"}) {
            // An empty optional means that the file could not be read as audio. Giving the name as
            // the message tells which of the three it was.
            const std::optional<AudioTags> read = readAudioTags(dir.filePath(name));
            QVERIFY2(read, name);
            QCOMPARE(read->title, QStringLiteral("曲名 Été"));
            QCOMPARE(read->artist, QStringLiteral("歌手"));
            QCOMPARE(read->album, QStringLiteral("アルバム"));
            QCOMPARE(read->albumArtist, QStringLiteral("楽団"));
            QCOMPARE(read->number, 3);
            QCOMPARE(read->disc, 2);
        }
        // The lengths differ by file, so they are compared outside the loop. The loop has already
        // shown that these files yield a value, which the arrow needs.
        QCOMPARE(lengthText(readAudioTags(dir.filePath("a.wav"))->lengthMs),
                 QStringLiteral("3:25"));
        // 61.6 s becomes 1:02; cutting off the fraction would give 1:01.
        QCOMPARE(lengthText(readAudioTags(dir.filePath("a.flac"))->lengthMs),
                 QStringLiteral("1:02"));
        QCOMPARE(lengthText(readAudioTags(dir.filePath("a.mp3"))->lengthMs),
                 QStringLiteral("0:01"));
    }

    // An ID3v1 tag has no place to name its encoding, and an ID3v2 frame can claim Latin-1
    // wrongly. Both have to go through the same detection as the bytes in latin1Field.
    void shiftJisInLatin1Tags()
    {
        QTemporaryDir dir;
        QVERIFY(
            test::writeMp3WithId3v1(dir.filePath("v1.mp3"), sjis("夜空のムコウ"), sjis("ｽﾏｯﾌﾟ")));
        QVERIFY(test::writeMp3WithLatin1Frame(dir.filePath("v2.mp3"), sjis("らいおんハート")));
        const std::optional<AudioTags> v1 = readAudioTags(dir.filePath("v1.mp3"));
        QVERIFY(v1);
        QCOMPARE(v1->title, QStringLiteral("夜空のムコウ"));
        QCOMPARE(v1->artist, QStringLiteral("ｽﾏｯﾌﾟ"));
        // No number is passed to the fixture, so the 3 is what it writes into the tag itself.
        QCOMPARE(v1->number, 3);
        const std::optional<AudioTags> v2 = readAudioTags(dir.filePath("v2.mp3"));
        QVERIFY(v2);
        QCOMPARE(v2->title, QStringLiteral("らいおんハート"));
    }

    // An old Shift_JIS rip that a later tagger gave an ID3v2 tag with only
    // a ReplayGain frame, or with an artist but no title.
    void id3v1BesideId3v2()
    {
        // The two tags are merged field by field: a field missing from ID3v2 is filled from ID3v1,
        // and one that is present wins.
        QTemporaryDir dir;
        QVERIFY(
            test::writeMp3WithId3v1(dir.filePath("gain.mp3"), sjis("夜空のムコウ"), sjis("ｽﾏｯﾌﾟ")));
        QVERIFY(test::addId3v2Tag(dir.filePath("gain.mp3")));
        QVERIFY(test::writeMp3WithId3v1(dir.filePath("mixed.mp3"), sjis("らいおんハート"),
                                        sjis("古い名前")));
        QVERIFY(test::addId3v2Tag(dir.filePath("mixed.mp3"), {{"ARTIST", "SMAP"}}));
        const std::optional<AudioTags> gain = readAudioTags(dir.filePath("gain.mp3"));
        QVERIFY(gain);
        QCOMPARE(gain->title, QStringLiteral("夜空のムコウ"));
        QCOMPARE(gain->artist, QStringLiteral("ｽﾏｯﾌﾟ"));
        // The number is among the fields filled in: it too is still found after the second tag was
        // added.
        QCOMPARE(gain->number, 3);
        const std::optional<AudioTags> mixed = readAudioTags(dir.filePath("mixed.mp3"));
        QVERIFY(mixed);
        QCOMPARE(mixed->title, QStringLiteral("らいおんハート"));
        // Both tags name an artist, and the ID3v2 one is taken over 古い名前, while the title just
        // above still comes from ID3v1.
        QCOMPARE(mixed->artist, QStringLiteral("SMAP"));
    }

    // The title holds a legal Shift_JIS pair, 0x92 with "t", and the artist a byte that cannot
    // open one, 0x96 before a blank. Left to itself, the reader must take both as Windows-1252.
    void windows1252InId3v1()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeMp3WithId3v1(dir.filePath("q.mp3"), "Don\x92t Stop Me Now",
                                        "Queen \x96 Live"));
        const std::optional<AudioTags> tags = readAudioTags(dir.filePath("q.mp3"));
        QVERIFY(tags);
        QCOMPARE(tags->title, QStringLiteral("Don’t Stop Me Now"));
        QCOMPARE(tags->artist, QStringLiteral("Queen – Live"));
        // Chosen by hand, the same bytes read in the code page asked for.
        QCOMPARE(readAudioTags(dir.filePath("q.mp3"), "Shift_JIS")->title,
                 QStringLiteral("Don稚 Stop Me Now"));
    }

    // The two names are given as one value with a line break between them. They come back joined
    // by a semicolon, so the artist fits on one line of a track list.
    void severalArtists()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeFlac(dir.filePath("a.flac"), 10,
                                {{"TITLE", "Duet"}, {"ARTIST", "piman\njzig"}}));
        QCOMPARE(readAudioTags(dir.filePath("a.flac"))->artist, QStringLiteral("piman; jzig"));
    }

    // A FLAC header says zero samples when the length was not known at the time of writing. The
    // reader has to pass that on as -1, and the printed line then ends after the title and does
    // not show 0:00.
    void lengthNotGiven()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeFlac(dir.filePath("stream.flac"), 0, {{"TITLE", "Live"}}));
        const TrackList list = readMusicSources({dir.filePath("stream.flac")});
        QCOMPARE(list.tracks.size(), 1);
        QCOMPARE(list.tracks[0].lengthMs, -1);
        QCOMPARE(trackLines(list, TrackLineFormat::NumberTitleLength), QStringList({"01. Live"}));
    }

    void rawAac()
    {
        QTemporaryDir dir;
        // The suffix is matched without regard to case.
        QVERIFY(isAudioFileName("x.AAC"));
        QVERIFY(test::writeAdts(dir.filePath("tagged.aac"), 95,
                                {{"TITLE", "曲名"}, {"TRACKNUMBER", "2"}}));
        QVERIFY(test::writeAdts(dir.filePath("bare.aac"), 30));
        // Begins with the letters of an ID3v2 header but has no audio behind them, so neither
        // suffix nor opening bytes may be enough to list it.
        QVERIFY(test::writeAll(dir.filePath("fake.aac"), "ID3 not really a stream"));
        const TrackList list = readMusicSources({dir.path()});
        // The numbered track comes first, although "bare" precedes "tagged" by file name. The file
        // without tags gets its title from its name, and the fake one is missing here and named in
        // a note.
        QCOMPARE(titles(list), QStringList({"曲名", "bare"}));
        QCOMPARE(lengthText(list.tracks[0].lengthMs), QStringLiteral("1:35"));
        QCOMPARE(lengthText(list.tracks[1].lengthMs), QStringLiteral("0:30"));
        QVERIFY(anyNoteHas(list, QStringLiteral("fake.aac は音声ファイルとして読めません")));
    }

    // Expects order by track number, not by file name: c.wav with 7 goes before b.wav with 10.
    // Files without a number come after and count on from the highest, so the 10 is followed by 11
    // and 12.
    void tracksWithoutNumbersFollow()
    {
        QTemporaryDir dir;
        QVERIFY(
            test::writeWav(dir.filePath("a.wav"), 1, {{"TITLE", "five"}, {"TRACKNUMBER", "5"}}));
        QVERIFY(
            test::writeWav(dir.filePath("b.wav"), 1, {{"TITLE", "ten"}, {"TRACKNUMBER", "10"}}));
        QVERIFY(
            test::writeWav(dir.filePath("c.wav"), 1, {{"TITLE", "seven"}, {"TRACKNUMBER", "7"}}));
        QVERIFY(test::writeWav(dir.filePath("zz_notag.wav"), 1));
        QVERIFY(test::writeWav(dir.filePath("zz_notag2.wav"), 1));
        const TrackList list = readMusicSources({dir.path()});
        QCOMPARE(
            trackLines(list, TrackLineFormat::NumberTitle),
            QStringList({"05. five", "07. seven", "10. ten", "11. zz_notag", "12. zz_notag2"}));
    }

    // Disc images as a burning program leaves them: a cue sheet with its BIN
    // file, whose TITLE and PERFORMER lines the disc library takes as the
    // image's CD-Text, and a cdrdao TOC file with a CD_TEXT block.
    void discImages_data()
    {
        // All rows describe the same two tracks, so discImages can expect one result whichever way
        // the image is described.
        QTest::addColumn<QString>("image");
        QTest::addColumn<QByteArray>("text");
        // The second track names no performer here, whereas the TOC rows give it the album's. Both
        // must print without an artist.
        QTest::newRow("cue sheet and BIN")
            << "disc.cue"
            << QByteArray("PERFORMER \"Band\"\nTITLE \"Album\"\nFILE \"disc.bin\" BINARY\n"
                          "  TRACK 01 AUDIO\n    TITLE \"One\"\n    PERFORMER \"Singer\"\n"
                          "    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    TITLE \"Two\"\n    INDEX 00 03:18:00\n"
                          "    INDEX 01 03:20:00\n");
        // A TOC gives a start and a length after the file name, not index points: the second track
        // begins at 3:20 and lasts 1:40, which together make up the five minutes of disc.bin.
        QTest::newRow("cdrdao TOC")
            << "disc.toc"
            << QByteArray("CD_DA\n\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Album\"\n"
                          "    PERFORMER \"Band\"\n  }\n}\n\n"
                          "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"One\"\n"
                          "    PERFORMER \"Singer\"\n  }\n}\nFILE \"disc.bin\" 0 03:20:00\n\n"
                          "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Two\"\n"
                          "    PERFORMER \"Band\"\n  }\n}\nFILE \"disc.bin\" 03:20:00 01:40:00\n");
        // As cdrdao read-toc writes it, with the block's language map.
        QTest::newRow("cdrdao TOC with a language map")
            << "disc.toc"
            << QByteArray("CD_DA\n\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n  }\n\n"
                          "  LANGUAGE 0 {\n    TITLE \"Album\"\n"
                          "    PERFORMER \"Band\"\n  }\n}\n\n"
                          "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"One\"\n"
                          "    PERFORMER \"Singer\"\n  }\n}\nFILE \"disc.bin\" 0 03:20:00\n\n"
                          "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Two\"\n"
                          "    PERFORMER \"Band\"\n  }\n}\nFILE \"disc.bin\" 03:20:00 01:40:00\n");
    }
    // Reads each image twice, first as a disc and then as a music source, and expects the same
    // lines from both.
    void discImages()
    {
        QFETCH(QString, image);
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        // Five minutes of raw CD sound: 75 frames of 2352 bytes a second.
        QVERIFY(test::writeAll(dir.filePath("disc.bin"), QByteArray(300 * 75 * 2352, '\0')));
        // The BIN has to have its full size, because the cue sheet does not say where track 2
        // ends: 300 s less the start at 200 s leaves 100 s, or 1:40.
        QVERIFY(test::writeAll(dir.filePath(image), text));
        const TrackList disc = readCompactDisc(dir.filePath(image));
        QCOMPARE(disc.album, QStringLiteral("Album"));
        QCOMPARE(disc.albumArtist, QStringLiteral("Band"));
        QCOMPARE(trackLines(disc, TrackLineFormat::NumberTitleLength),
                 QStringList({"01. One / Singer  3:20", "02. Two  1:40"}));
        QVERIFY2(disc.notes.isEmpty(), qPrintable(disc.notes.join('\n')));
        // Read as music sources, the TOC goes to the disc reader and the cue
        // sheet to the cue sheet reader, which gives the same lines.
        QCOMPARE(
            trackLines(readMusicSources({dir.filePath(image)}), TrackLineFormat::NumberTitleLength),
            QStringList({"01. One / Singer  3:20", "02. Two  1:40"}));
    }

    // Goes from a valid image without text to input that is no disc at all. None of these may fail
    // hard: the result is a list, if need be an empty one, with a note where one is checked.
    void discWithoutCdText()
    {
        QTemporaryDir dir;
        // 100 seconds, the sum of the two tracks of 1:05 and 0:35 in the TOC.
        QVERIFY(test::writeAll(dir.filePath("disc.bin"), QByteArray(100 * 75 * 2352, '\0')));
        QVERIFY(test::writeAll(dir.filePath("disc.toc"),
                               "CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 01:05:00\n"
                               "TRACK AUDIO\nFILE \"disc.bin\" 01:05:00 00:35:00\n"));
        const TrackList disc = readCompactDisc(dir.filePath("disc.toc"));
        // Without CD-Text there are no titles, so names are made from the track number, and a note
        // says why.
        QCOMPARE(trackLines(disc, TrackLineFormat::NumberTitleLength),
                 QStringList({"01. トラック 1  1:05", "02. トラック 2  0:35"}));
        QVERIFY(anyNoteHas(disc, QStringLiteral("CD-Text がない")));

        // No disc at all, or a file that is none.
        QVERIFY(test::writeAll(dir.filePath("broken.toc"), "this is not a table of contents"));
        const TrackList broken = readMusicSources({dir.filePath("broken.toc")});
        QVERIFY(broken.tracks.isEmpty());
        QVERIFY(anyNoteHas(broken, QStringLiteral("broken.toc を CD として開けません")));
        QVERIFY(readCompactDisc(dir.filePath("missing.toc")).tracks.isEmpty());
        // A device that is no drive.
        const TrackList device = readMusicSources({"/dev/null"});
        QVERIFY(device.tracks.isEmpty());
        // This note differs from the one for broken.toc: there the file could not be opened as a
        // CD, here it is the table of contents that cannot be read.
        QVERIFY2(anyNoteHas(device, QStringLiteral("/dev/null の目次が読めません")),
                 qPrintable(device.notes.join('\n')));
    }

    void folderOrderAndNotes()
    {
        QTemporaryDir dir;
        // An empty title, track or disc leaves its tag out altogether and does not write an empty
        // one, since a missing tag is the case being tested. The result of the write is handed
        // back for QVERIFY.
        const auto wav = [&](const QString& name, const QString& title, const QString& track,
                             const QString& disc, const QString& artist = "楽団") {
            Tags t{{"ALBUM", "二枚組"}, {"ARTIST", artist}};
            if (!title.isEmpty())
                t["TITLE"] = title;
            if (!track.isEmpty())
                t["TRACKNUMBER"] = track;
            if (!disc.isEmpty())
                t["DISCNUMBER"] = disc;
            return test::writeWav(dir.filePath(name), 10, t);
        };
        QVERIFY(wav("z.wav", "二の一", "1", "2"));
        QVERIFY(wav("a.wav", "一の十", "10", "1"));
        QVERIFY(wav("b.wav", "一の二", "2", "1"));
        // Track 1 without a disc number; it has to sort in with the first disc.
        QVERIFY(wav("c.wav", "一の一", "1", ""));
        // Neither track nor disc. Together with track9.wav it shows that digits in names are
        // compared as numbers, because as text "track10" would come first.
        QVERIFY(wav("track10.wav", "番号なし十", "", ""));
        QVERIFY(wav("track9.wav", "番号なし九", "", ""));
        QVERIFY(wav("untitled.wav", "", "3", "1", "客演"));
        QVERIFY(test::writeAll(dir.filePath("broken.mp3"), "this is no audio at all"));
        QVERIFY(test::writeAll(dir.filePath("cover.jpg"), "not read"));
        // An empty file one folder down. The note about it further on shows that subfolders are
        // searched too.
        QVERIFY(test::writeAll(dir.filePath("sub/deep.wav"), {}));

        const TrackList list = readMusicSources({dir.path()});
        // The first disc comes in order of track, 1, 2, 3 and 10, then its two files without a
        // number, 9 before 10, and the second disc last. The file without a title is listed under
        // its name.
        QCOMPARE(titles(list), QStringList({"一の一", "一の二", "untitled", "一の十", "番号なし九",
                                            "番号なし十", "二の一"}));
        QCOMPARE(list.album, QStringLiteral("二枚組"));
        // No file has an ALBUMARTIST tag, so this is drawn from the artists, which are the same in
        // six of the seven tracks.
        QCOMPARE(list.albumArtist, QStringLiteral("楽団"));
        QVERIFY(anyNoteHas(list, QStringLiteral("untitled.wav にはタイトルがないので")));
        QVERIFY(anyNoteHas(list, QStringLiteral("broken.mp3 は音声ファイルとして読めません")));
        QVERIFY(anyNoteHas(list, QStringLiteral("deep.wav は音声ファイルとして読めません")));
        // A file that is not audio by its suffix is passed over silently, while broken.mp3 claims
        // to be audio and is reported.
        QVERIFY(!anyNoteHas(list, QStringLiteral("cover.jpg")));

        const QStringList lines = trackLines(list, TrackLineFormat::NumberTitleLength);
        // With two discs, the disc number is put in front of each track number. This track has no
        // disc tag and is printed as disc 1.
        QCOMPARE(lines.first(), QStringLiteral("1-01. 一の一  0:10"));
        // The artist is shown here because it differs from the album's, which the lines before and
        // after leave out.
        QCOMPARE(lines[2], QStringLiteral("1-03. untitled / 客演  0:10"));
        QCOMPARE(lines.last(), QStringLiteral("2-01. 二の一  0:10"));
    }

    // The recording has a title tag that must not appear, as the sheet describes the same audio in
    // more detail.
    void cueSheetInFolderStandsForItsAudio()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("album.cue"), QByteArray(kCueSheet)));
        QVERIFY(test::writeWav(dir.filePath("disc.wav"), 480, {{"TITLE", "一本の録音"}}));
        const TrackList list = readMusicSources({dir.path()});
        QCOMPARE(titles(list), QStringList({"はじまり", "遠い街", "おわり"}));
        // The file ends at 480 s and the last track starts at 420 s, which leaves one minute.
        QCOMPARE(lengthText(list.tracks[2].lengthMs), QStringLiteral("1:00"));
    }

    void manyFiles()
    {
        QTemporaryDir dir;
        // The names are not padded and no track numbers are written, so the order rests on the
        // file names alone.
        for (int i = 1; i <= 500; ++i)
            QVERIFY(test::writeWav(dir.filePath(QStringLiteral("t%1.wav").arg(i)), 1,
                                   {{"TITLE", QStringLiteral("曲%1").arg(i)}}));
        const TrackList list = readMusicSources({dir.path()});
        QCOMPARE(list.tracks.size(), 500);
        // Sorted as plain text, t107.wav would stand here; comparing the digits as numbers puts
        // t10.wav in tenth place. The large count is noted, but no track is cut off.
        QCOMPARE(list.tracks[9].title, QStringLiteral("曲10"));
        QVERIFY(anyNoteHas(list, QStringLiteral("500 曲あります")));
        // Numbers are padded to the width of the largest, three digits for 500 tracks.
        QCOMPARE(trackLines(list, TrackLineFormat::NumberTitle)[9], QStringLiteral("010. 曲10"));
    }

    // The same three tracks in each format, set up in lineFormats. Coda has no length, and its
    // line must end cleanly, with no stray blanks or empty brackets.
    void lineFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("number, title, length")
            << int(TrackLineFormat::NumberTitleLength)
            << QStringList{"01. Intro  3:25", "02. Duet / Guest  12:05", "03. Coda"};
        QTest::newRow("number and title")
            << int(TrackLineFormat::NumberTitle)
            << QStringList{"01. Intro", "02. Duet / Guest", "03. Coda"};
        QTest::newRow("length in brackets")
            << int(TrackLineFormat::NumberTitleParenLength)
            << QStringList{"01 Intro (3:25)", "02 Duet / Guest (12:05)", "03 Coda"};
        QTest::newRow("title only")
            << int(TrackLineFormat::TitleOnly) << QStringList{"Intro", "Duet / Guest", "Coda"};
    }
    void lineFormats()
    {
        QFETCH(int, format);
        QFETCH(QStringList, lines);
        TrackList list;
        list.albumArtist = "Band";
        // Each track tests something else. "band" differs from the album artist in case alone and
        // is not printed. 205499 ms rounds down to 3:25, and 724500 ms, half a second past 12:04,
        // rounds up to 12:05. Coda has number 0 and is printed as 03, the one after Duet, with no
        // length for its -1.
        list.tracks = {{0, 1, "Intro", "band", 205499, "a"},
                       {0, 2, "Duet", "Guest", 724500, "b"},
                       {0, 0, "Coda", "", -1, "c"}};
        QCOMPARE(trackLines(list, TrackLineFormat(format)), lines);
    }

    // With an album alone there may be no dangling separator; the dash appears once both parts are
    // known.
    void spine()
    {
        TrackList list;
        list.album = "Album";
        QCOMPARE(spineTitle(list), QStringLiteral("Album"));
        list.albumArtist = "Band";
        const QString spine = spineTitle(list);
        QCOMPARE(spine, QStringLiteral("Band \u2015 Album"));
        // The dash between the parts is the one the code page holds, so the spine can be written
        // without folding any character.
        QVERIFY(AnsiFolding::unencodable(spine).isEmpty());
    }

    // The last column counts the characters that the code page cannot hold, not the letters they
    // turn into.
    void nearestForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nearest");
        QTest::addColumn<int>("marked");
        QTest::newRow("accents") << "Café Motörhead"
                                 << "Cafe Motorhead" << 2;
        // ß, Æ and ø do not break down into a letter and an accent, so they need replacements of
        // their own, and two of them grow to two letters.
        QTest::newRow("letters without a base") << "Straße Ærø"
                                                << "Strasse AEro" << 3;
        QTest::newRow("compatibility form") << "Brand™"
                                            << "BrandTM" << 1;
        // The accent is a character of its own here; it is marked and dropped, and the e before it
        // stays.
        QTest::newRow("combining mark") << "Cafe\u0301"
                                        << "Cafe" << 1;
        // The emoji takes two UTF-16 units but counts as one and becomes a single question mark,
        // the answer where nothing is near.
        QTest::newRow("emoji") << "星 \U0001F600!"
                               << "星 ?!" << 1;
        // The en dash has to be replaced, while the long dash is within the code page and stays as
        // it is.
        QTest::newRow("dashes") << "A – B — C"
                                << "A - B — C" << 1;
        QTest::newRow("the code page holds it all") << "夜空の～ムコウ ①"
                                                    << "夜空の～ムコウ ①" << 0;
    }
    void nearestForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, nearest);
        QFETCH(int, marked);
        QCOMPARE(AnsiFolding::unencodable(text).size(), marked);
        QCOMPARE(AnsiFolding::nearestForm(text), nearest);
        // Folding has to finish the job in one pass: whatever it puts in must itself fit the code
        // page, question marks included.
        QVERIFY(AnsiFolding::unencodable(AnsiFolding::nearestForm(text)).isEmpty());
    }
};

// Runs the slots without a GUI application, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_MusicReaders)
#include "tst_MusicReaders.moc"
