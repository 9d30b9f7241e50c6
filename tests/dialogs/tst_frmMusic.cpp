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
    Tags one = album, two = album, three = album;
    one.insert({{"TITLE", firstTitle}, {"TRACKNUMBER", "1"}});
    two.insert({{"TITLE", "遠い街"}, {"TRACKNUMBER", "2"}, {"ARTIST", "花子"}});
    three.insert({{"TITLE", "おわり"}, {"TRACKNUMBER", "3"}});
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
        QVERIFY(!d.cmdOK->isEnabled());
        d.cmdFolder->click();
        d.cmbFormat->setCurrentIndex(format);
        QCOMPARE(d.txtPreview->toPlainText(), lines.join('\n'));
        QVERIFY(notes(d).first().startsWith(QStringLiteral("3 曲　アルバム: 星の記憶")));
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.change().index, lines.join("\r\n"));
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
        d.readSources({dir.path()});
        d.chkTitle->setChecked(true);
        d.chkRear->setChecked(true);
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
        QVERIFY(notes(d).join('\n').contains(QStringLiteral("é \U0001F600")));
        d.cmdOK->click();
        QCOMPARE(d.change().index.section("\r\n", 0, 0),
                 nearest ? QStringLiteral("01. Cafe ?  3:25")
                         : QStringLiteral("01. Café \U0001F600  3:25"));
        QCOMPARE(session.nearest, nearest);
    }

    void badInputIsNamedAndCannotBeConfirmed()
    {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(dir.filePath("notes.mp3"), "plain text"));
        MusicSession session = scripted({}, {dir.filePath("notes.mp3"), dir.filePath("gone.flac")});
        frmMusic d(session);
        d.cmdChoose->click();
        const QStringList n = notes(d);
        QVERIFY(n.contains(QStringLiteral("notes.mp3 は音声ファイルとして読めません。")));
        QVERIFY(n.contains(QStringLiteral("gone.flac が見つかりません。")));
        QVERIFY(!d.cmdOK->isEnabled());
        QVERIFY(!d.chkTitle->isEnabled());
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void cancelledChooserKeepsWhatWasRead()
    {
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path()));
        MusicSession session = scripted(QString(), {});
        frmMusic d(session);
        d.readSources({dir.path()});
        d.cmdFolder->click();
        d.cmdChoose->click();
        QCOMPARE(d.trackList().tracks.size(), 3);
        QVERIFY(d.cmdOK->isEnabled());
    }

    void cancelRemembersNothing()
    {
        QTemporaryDir dir;
        QVERIFY(writeAlbum(dir.path()));
        MusicSession session = scripted();
        frmMusic d(session);
        d.readSources({dir.path()});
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
