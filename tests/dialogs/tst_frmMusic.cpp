/*
 * Feeds frmMusic with small tagged WAV files, a cue sheet and a disc image written to temporary
 * folders, and checks the track lines it makes of them. Sources arrive through the scripted
 * choosers of a MusicSession or directly through readSources; the result is read from the preview,
 * the notes list and, after OK, from change(). The session outlives the dialog and carries its
 * choices to the next one, so several tests look at the session or open a second dialog on it.
 * Confirming stores the choices there, cancelling must not.
 */
#include "dialogs/frmMusic.h"
#include "support/MusicFixtures.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tavori;
using tavori::test::Tags;

namespace {

// A folder of three tracks of one album; the second by a guest, out of order on disk.
bool writeAlbum(const QString& dir, const QString& firstTitle = QStringLiteral("はじまり"))
{
    const Tags album{{"ALBUM", "星の記憶"}, {"ALBUMARTIST", "夜空楽団"}, {"ARTIST", "夜空楽団"}};
    // The three start as copies of the album tags. The second gets an ARTIST other than the
    // ALBUMARTIST, which is what adds " / 花子" to its line.
    Tags one = album, two = album, three = album;
    one.insert({{"TITLE", firstTitle}, {"TRACKNUMBER", "1"}});
    two.insert({{"TITLE", "遠い街"}, {"TRACKNUMBER", "2"}, {"ARTIST", "花子"}});
    three.insert({{"TITLE", "おわり"}, {"TRACKNUMBER", "3"}});
    // Tracks 1, 2 and 3 go to c, b and a, so sorting by file name would give the reverse of the
    // TRACKNUMBER order. The seconds are chosen for the lengths expected below: 205.4 gives 3:25,
    // 61 gives 1:01 and 600 gives 10:00.
    return test::writeWav(dir + "/c.wav", 205.4, one) && test::writeWav(dir + "/b.wav", 61, two) &&
           test::writeWav(dir + "/a.wav", 600, three);
}

QStringList notes(const frmMusic& d)
{
    QStringList out;
    for (int i = 0; i < d.lstNotes->count(); ++i)
        out << d.lstNotes->item(i)->text();
    return out;
}

// Replaces the file choosers with fixed answers, so that no real dialog opens and blocks the test.
// The defaults, an empty folder and an empty list, are what a cancelled chooser returns. The
// lambdas hold copies, so the arguments may be temporaries.
MusicSession scripted(const QString& folder = {}, const QStringList& files = {})
{
    MusicSession s;
    s.chooseFolder = [folder](QWidget*) { return folder; };
    s.chooseFiles = [files](QWidget*) { return files; };
    return s;
}

} // namespace

class tst_frmMusic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::initFonts(); }

    // The format number is the index in cmbFormat, so reordering that list means reordering these
    // rows.
    void formatsPreviewAndConfirm_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("number, title, length")
            << 0
            << QStringList{"01. はじまり  3:25", "02. 遠い街 / 花子  1:01", "03. おわり  10:00"};
        QTest::newRow("number and title")
            << 1 << QStringList{"01. はじまり", "02. 遠い街 / 花子", "03. おわり"};
        QTest::newRow("length in brackets")
            << 2
            << QStringList{"01 はじまり (3:25)", "02 遠い街 / 花子 (1:01)", "03 おわり (10:00)"};
        QTest::newRow("title only") << 3 << QStringList{"はじまり", "遠い街 / 花子", "おわり"};
    }
    void formatsPreviewAndConfirm()
    {
        QFETCH(int, format);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path()));
        MusicSession session = scripted(dir.path());
        frmMusic d(session);
        // Nothing has been read yet, so there is nothing to confirm.
        QVERIFY(!d.cmdOK->isEnabled());
        d.cmdFolder->click();
        d.cmbFormat->setCurrentIndex(format);
        QCOMPARE(d.txtPreview->toPlainText(), lines.join('\n'));
        QVERIFY(notes(d).first().startsWith(QStringLiteral("3 曲　アルバム: 星の記憶")));
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The same lines as in the preview, but joined with CR LF for the label where the preview
        // text uses a bare LF.
        QCOMPARE(d.change().index, lines.join("\r\n"));
        // Neither box was ticked, so title and rear stay unset and only the index is offered for
        // change.
        QVERIFY(!d.change().title);
        QVERIFY(!d.change().rear);

        // The next opening of the run starts with the format chosen.
        frmMusic again(session);
        QCOMPARE(again.cmbFormat->currentIndex(), format);
    }

    void titleAndSpineOnlyWhenTicked()
    {
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path()));
        MusicSession session = scripted();
        frmMusic d(session);
        // Hands the folder over directly, without passing through a chooser.
        d.readSources({dir.path()});
        d.chkTitle->setChecked(true);
        d.chkRear->setChecked(true);
        // Ticked parts come ahead of the track lines in the preview. The spine joins 夜空楽団 and 星の記憶
        // with U+2015; the guest on track 2 does not alter it.
        QVERIFY(d.txtPreview->toPlainText().startsWith(
            QStringLiteral("タイトル: 星の記憶\n背表紙: 夜空楽団 \u2015 星の記憶\n")));
        d.cmdOK->click();
        QCOMPARE(d.change().title, QStringLiteral("星の記憶"));
        QCOMPARE(d.change().rear, QStringLiteral("夜空楽団 \u2015 星の記憶"));
        QVERIFY(session.title && session.rear);
    }

    void charactersTheLabelCannotHold_data()
    {
        QTest::addColumn<bool>("nearest");
        QTest::addColumn<QString>("first");
        QTest::newRow("nearest form") << true << "01. Café \U0001F600  3:25";
        QTest::newRow("kept") << false << "01. Café \U0001F600  3:25";
    }
    // Two characters of the title are at issue, é and the emoji. The nearest form turns them into
    // e and ?, the other choice keeps them. Both rows expect two highlighted places, so the
    // marking must not depend on the choice, and the emoji counts once although it takes two
    // UTF-16 units.
    void charactersTheLabelCannotHold()
    {
        QFETCH(bool, nearest);
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path(), QStringLiteral("Café \U0001F600")));
        MusicSession session = scripted();
        frmMusic d(session);
        d.readSources({dir.path()});
        QVERIFY(d.optNearest->isEnabled());
        QVERIFY(d.optNearest->isChecked()); // the run starts replacing
        (nearest ? d.optNearest : d.optKeep)->setChecked(true);
        const QString plain = d.txtPreview->toPlainText().section('\n', 0, 0);
        QCOMPARE(plain, nearest ? QStringLiteral("01. Cafe ?  3:25")
                                : QStringLiteral("01. Café \U0001F600  3:25"));
        // Each such character stands out in the preview, and the notes name them.
        QCOMPARE(d.txtPreview->toHtml().count(QStringLiteral("background-color:")), 2);
        // The notes show the original characters even when the preview already has their
        // replacements.
        QVERIFY(notes(d).join('\n').contains(QStringLiteral("é \U0001F600")));
        d.cmdOK->click();
        QCOMPARE(d.change().index.section("\r\n", 0, 0),
                 nearest ? QStringLiteral("01. Cafe ?  3:25")
                         : QStringLiteral("01. Café \U0001F600  3:25"));
        // OK stores the choice in the session for the next dialog.
        QCOMPARE(session.nearest, nearest);
    }

    void badInputIsNamedAndCannotBeConfirmed()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("notes.mp3"), "plain text"));
        // Two different failures: notes.mp3 exists but holds plain text, while gone.flac is never
        // written. Each has to get a note of its own.
        MusicSession session = scripted({}, {dir.filePath("notes.mp3"), dir.filePath("gone.flac")});
        frmMusic d(session);
        d.cmdChoose->click();
        const QStringList n = notes(d);
        QVERIFY(n.contains(QStringLiteral("notes.mp3 は音声ファイルとして読めません。")));
        QVERIFY(n.contains(QStringLiteral("gone.flac が見つかりません。")));
        QVERIFY(!d.cmdOK->isEnabled());
        QVERIFY(!d.chkTitle->isEnabled());
        // click() does nothing on a disabled button, so the result stays at Rejected, the value a
        // dialog has before it is closed.
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void cancelledChooserKeepsWhatWasRead()
    {
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path()));
        // Both choosers answer as if cancelled. The three tracks read beforehand must survive
        // that, and OK must stay enabled.
        MusicSession session = scripted(QString(), {});
        frmMusic d(session);
        d.readSources({dir.path()});
        d.cmdFolder->click();
        d.cmdChoose->click();
        QCOMPARE(d.trackList().tracks.size(), 3);
        QVERIFY(d.cmdOK->isEnabled());
    }

    // A Windows-1252 sheet that the automatic choice reads, and the same
    // bytes read again in the encoding the user picks.
    void encodingChosenReadsAgain()
    {
        QTemporaryDir dir;
        // Everything turns on the byte 0x92. In Windows-1252 it is the apostrophe ’; in Shift JIS
        // it is a lead byte that swallows the following r (0x72) to form 池; in UTF-8 it cannot
        // stand alone. The escape ends before the r because r is no hex digit.
        QVERIFY(test::writeAll(dir.filePath("a.cue"),
                               "TITLE \"Aqualung\"\r\nFILE \"a.wav\" WAVE\r\n"
                               "  TRACK 01 AUDIO\r\n    TITLE \"Wond\x92ring Aloud\"\r\n"
                               "    INDEX 01 00:00:00\r\n"));
        // The sheet gives only the start of its single track, so the length has to come from the
        // audio: 113 seconds, shown as 1:53.
        QVERIFY(test::writeWav(dir.filePath("a.wav"), 113));
        MusicSession session = scripted();
        frmMusic d(session);
        // The steps below pick encodings by index, so the order of the entries is checked first.
        QCOMPARE(d.cmbEncoding->itemText(0), QStringLiteral("自動"));
        QCOMPARE(d.cmbEncoding->itemText(1), QStringLiteral("シフトJIS"));
        QCOMPARE(d.cmbEncoding->itemText(2), QStringLiteral("UTF-8"));
        QCOMPARE(d.cmbEncoding->itemText(3), QStringLiteral("Windows-1252"));
        d.readSources({dir.filePath("a.cue")});
        QCOMPARE(d.txtPreview->toPlainText(), QStringLiteral("01. Wond’ring Aloud  1:53"));
        // Changing the entry is enough to read the sheet again; readSources is not called a second
        // time.
        d.cmbEncoding->setCurrentIndex(1);
        QCOMPARE(d.txtPreview->toPlainText(), QStringLiteral("01. Wond池ing Aloud  1:53"));
        d.cmbEncoding->setCurrentIndex(2);
        QVERIFY(notes(d).join('\n').contains(QStringLiteral("a.cue には読めない文字")));
        d.cmbEncoding->setCurrentIndex(3);
        d.cmdOK->click();
        QCOMPARE(d.change().index, QStringLiteral("01. Wond’ring Aloud  1:53"));
        // The choice holds for the rest of the run.
        QCOMPARE(session.encoding, QByteArray("windows-1252"));
        frmMusic again(session);
        QCOMPARE(again.cmbEncoding->currentIndex(), 3);
    }

    void discInTheDriveAndImages()
    {
        QTemporaryDir dir;
        // CD audio has 75 sectors a second of 2352 bytes each, so this is 100 seconds of silence,
        // or 17,640,000 bytes. That covers both tracks of the sheet: 1:05 from the start and 0:35
        // after it.
        QVERIFY(test::writeAll(dir.filePath("disc.bin"), QByteArray(100 * 75 * 2352, '\0')));
        QVERIFY(test::writeAll(dir.filePath("disc.toc"),
                               "CD_DA\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"盤\"\n  }\n}\n"
                               "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"One\"\n  }\n}\n"
                               "FILE \"disc.bin\" 0 01:05:00\n"
                               "TRACK AUDIO\nFILE \"disc.bin\" 01:05:00 00:35:00\n"));
        MusicSession session = scripted();
        // Captures dir by reference, which works because dir is declared before the session and so
        // outlives it.
        session.chooseImage = [&](QWidget*) { return dir.filePath("disc.toc"); };
        session.drives = [] { return QStringList(); };
        frmMusic d(session);
        // No drive: nothing to read from one.
        QVERIFY(!d.cmdDisc->isEnabled());
        QVERIFY(!d.cmbDrive->isEnabled());
        // The second track has no CD_TEXT block, so its line falls back to トラック 2.
        d.cmdImage->click();
        QCOMPARE(d.txtPreview->toPlainText(),
                 QStringLiteral("01. One  1:05\n02. トラック 2  0:35"));
        QVERIFY(d.cmdOK->isEnabled());

        // A drive that is offered, read when asked (here with no disc in it).
        session.drives = [&] { return QStringList{dir.filePath("no-drive")}; };
        frmMusic withDrive(session);
        QVERIFY(withDrive.cmdDisc->isEnabled());
        QCOMPARE(withDrive.cmbDrive->currentText(), dir.filePath("no-drive"));
    }

    void cancelRemembersNothing()
    {
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path()));
        MusicSession session = scripted();
        frmMusic d(session);
        d.readSources({dir.path()});
        // Both settings differ from the session's starting values, so a cancel that stored them
        // would show in the last two checks.
        d.cmbFormat->setCurrentIndex(3);
        d.chkTitle->setChecked(true);
        d.cmdNG->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(session.format, TrackLineFormat::NumberTitleLength);
        QVERIFY(!session.title);
    }
};

QTEST_MAIN(tst_frmMusic)
#include "tst_frmMusic.moc"
