/*
 * Checks that a track list read from sound files, a disc image or a drop ends up in the label, and
 * what happens when nothing can be read or the user cancels. One test runs the program as a
 * separate process and judges it by exit code, output and saved files. The others work on a window
 * in this process and compare its document afterwards. Answers to a dialog are queued before the
 * command that opens it, because the dialog runs inside that command. Inputs are written to a
 * temporary directory local to the test, so no test relies on another's files.
 */
#include "dialogs/frmMusic.h"
#include "render/PreviewPicture.h"
#include "render/PreviewTextBox.h"
#include "shell/Commands.h"
#include "shell/LabelHistory.h"
#include "support/LabelFixtures.h"
#include "support/MusicFixtures.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {

// Each test makes its own window, so the document, the recorded messages and the queued dialog
// steps never carry over from one test to the next.
struct Window : test::TestWindow
{
    Window() : test::TestWindow(test::Start::Up) {}
};

// Writes two tracks of 65 and 130 seconds, which the tests expect back as 1:05 and 2:10. Both
// carry the same album name, the source of the title 一日 where a test asks for the title too. The
// result is false as soon as one file cannot be written, and the second is then not tried.
bool writeDisc(const QString& dir)
{
    return test::writeWav(
               dir + "/1.wav", 65,
               {{"TITLE", "朝"}, {"ALBUM", "一日"}, {"ARTIST", "楽団"}, {"TRACKNUMBER", "1"}}) &&
           test::writeWav(
               dir + "/2.wav", 130,
               {{"TITLE", "夜"}, {"ALBUM", "一日"}, {"ARTIST", "楽団"}, {"TRACKNUMBER", "2"}});
}

// The unequal sides, 12 by 8, let a test recognise this picture by its size. A failed save gives
// an empty path.
QString picture(const QString& dir)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    const QString path = dir + "/cover.png";
    return image.save(path) ? path : QString();
}

} // namespace

class tst_MusicCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::initFonts(); }

    // A shop's loop over album folders: the track list into a new label or
    // into a label file, and on into the other batch outputs.
    void batchMusic()
    {
        QTemporaryDir dir;
        const QString album = dir.filePath("album");
        QVERIFY(writeDisc(album));
        LabelDocument label = test::newLabel();
        label.strTitle = QStringLiteral("元のタイトル");
        label.strIndex = QStringLiteral("古い曲目");
        const QString file = test::writeLabelFile(label, dir.path(), "base.cdb");
        QVERIFY(!file.isEmpty());

        // The first run saves and a second run dumps the saved file, so the index is checked as it
        // stands on disk and not as the first process held it.
        const QString saved = dir.filePath("new.cdb");
        test::ProcessResult r = test::runTavori({"--music", album, "--save", saved});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(
            QString::fromUtf8(r.err).contains(QStringLiteral("2 曲の曲目をインデックスにしました")),
            r.err.constData());
        r = test::runTavori({"--dump", saved});
        QCOMPARE(r.exitCode, 0);
        // The dump is expected to spell the line break out as the characters \r\n, hence the
        // doubled backslashes. 65 seconds gives 1:05 and 130 seconds gives 2:10.
        QVERIFY2(
            QString::fromUtf8(r.out).contains(QStringLiteral("01. 朝  1:05\\r\\n02. 夜  2:10")),
            r.out.constData());

        // Into the label of FILE: the index replaced, the rest kept.
        r = test::runTavori(
            {file, "--music", album + "/1.wav", "--music", album + "/2.wav", "--dump"});
        QCOMPARE(r.exitCode, 0);
        const QString dump = QString::fromUtf8(r.out);
        QVERIFY2(dump.contains(QStringLiteral("01. 朝  1:05")), r.out.constData());
        QVERIFY(dump.contains(QStringLiteral("元のタイトル")));
        // The new lines alone would also be found if they had been appended, so the absence of the
        // old index is what proves the replacement.
        QVERIFY(!dump.contains(QStringLiteral("古い曲目")));

        const QString pdf = dir.filePath("card.pdf");
        QCOMPARE(test::runTavori({"--music", album, "--pdf", pdf}).exitCode, 0);
        QVERIFY(QFileInfo(pdf).size() > 0);

        // Nothing to read: exit 1, the reasons on standard error, no file.
        QVERIFY(QDir().mkpath(dir.filePath("empty")));
        const QString none = dir.filePath("none.cdb");
        // The two sources fail in different ways: the first is a folder with nothing in it, the
        // second a path that does not exist and must be named in the message.
        r = test::runTavori(
            {"--music", dir.filePath("empty"), "--music", dir.filePath("gone"), "--save", none});
        QCOMPARE(r.exitCode, 1);
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(QStringLiteral("gone が見つかりません。")), r.err.constData());
        QVERIFY(err.contains(QStringLiteral("曲目を読めませんでした。")));
        QVERIFY(!QFileInfo::exists(none));
    }

    void menuItemReadsATrackListIntoTheLabel()
    {
        QTemporaryDir dir;
        QVERIFY(writeDisc(dir.path()));
        Window x;
        x.doc.strIndex = QStringLiteral("古い曲目");
        // Answers the folder question without opening a chooser. The lambda refers to dir, which
        // is declared before the window and therefore outlives it.
        x.window.music().chooseFolder = [&](QWidget*) { return dir.path(); };
        // The folder is read before OK is pressed, since OK takes over what the dialog holds at
        // that moment. The title box is ticked so that the album name is taken along with the
        // tracks.
        x.modal.steps.enqueue([](QDialog& d) {
            d.findChild<QPushButton*>("cmdFolder")->click();
            d.findChild<QCheckBox*>("chkTitle")->setChecked(true);
            d.findChild<QPushButton*>("cmdOK")->click();
        });
        QAction* item = x.window.findChild<QAction*>("mnuMusic");
        QVERIFY(item);
        item->trigger();
        QCOMPARE(x.modal.ran, QStringList{"frmMusic"});
        QCOMPARE(x.doc.strIndex, QStringLiteral("01. 朝  1:05\r\n02. 夜  2:10"));
        QCOMPARE(x.doc.strTitle, QStringLiteral("一日"));
        // Taking the title must not fill the rear text as well.
        QCOMPARE(x.doc.strRear, QString());
        // The card shows it at once.
        QVERIFY(x.window.elements().txtA->text().contains(QStringLiteral("01. 朝")));
        // One undo takes the whole track list back.
        x.window.history().undo();
        // The index and the title were changed by one command, so a single undo has to bring back
        // the old index and the empty title together.
        QCOMPARE(x.doc.strIndex, QStringLiteral("古い曲目"));
        QCOMPARE(x.doc.strTitle, QString());
    }

    void menuItemReadsTheDiscInTheDrive()
    {
        QTemporaryDir dir;
        // A disc image stands for the disc in the drive.
        QVERIFY(test::writeAll(dir.filePath("disc.bin"), QByteArray(100 * 75 * 2352, '\0')));
        // CD audio has 75 sectors a second of 2352 bytes, so the image holds 100 seconds. The
        // first track takes 1:05 from the start and the second the remaining 0:35 from there. The
        // tracks have no titles here, and the expected index numbers them as トラック 1 and トラック 2.
        QVERIFY(test::writeAll(dir.filePath("disc.toc"),
                               "CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 01:05:00\n"
                               "TRACK AUDIO\nFILE \"disc.bin\" 01:05:00 00:35:00\n"));
        Window x;
        // Puts the image's table of contents in place of the machine's drives, so the test needs
        // no hardware.
        x.window.music().drives = [&] { return QStringList{dir.filePath("disc.toc")}; };
        // Pressing OK is the sole step, so the tracks must already be in the dialog when it opens.
        x.modal.steps.enqueue([](QDialog& d) { d.findChild<QPushButton*>("cmdOK")->click(); });
        QAction* item = x.window.findChild<QAction*>("mnuMusicDisc");
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&C/CDから曲目を読み込む"));
        item->trigger();
        QCOMPARE(x.modal.ran, QStringList{"frmMusic"});
        QCOMPARE(x.doc.strIndex, QStringLiteral("01. トラック 1  1:05\r\n02. トラック 2  0:35"));
    }

    void cancelChangesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(writeDisc(dir.path()));
        Window x;
        x.doc.strIndex = QStringLiteral("古い曲目");
        // A copy of the whole document, so the comparison at the end catches a change in any
        // compared field and not just in the index.
        const LabelDocument before = x.doc;
        // Both a box and the line format are changed before cancelling, because the format is kept
        // with the window's music settings and not in the document, and needs a check of its own.
        x.modal.steps.enqueue([](QDialog& d) {
            d.findChild<QCheckBox*>("chkTitle")->setChecked(true);
            d.findChild<QComboBox*>("cmbFormat")->setCurrentIndex(3);
            d.findChild<QPushButton*>("cmdNG")->click();
        });
        cmdMusic(x.window.session(), {dir.path()});
        QCOMPARE(x.doc, before);
        QCOMPARE(x.window.music().format, TrackLineFormat::NumberTitleLength);
    }

    void dropOfEachKind()
    {
        QTemporaryDir dir;
        // The tracks get a folder of their own, apart from the label, picture and text files that
        // are dropped separately.
        QVERIFY(writeDisc(dir.path() + "/disc"));
        LabelDocument label = test::newLabel();
        label.strTitle = QStringLiteral("落としたラベル");
        const QString cdb = test::writeLabelFile(label, dir.path(), "dropped.cdb");
        const QString png = picture(dir.path());
        QVERIFY(test::writeAll(dir.filePath("readme.txt"), "text"));
        QVERIFY(test::writeAll(dir.filePath("broken.png"), "no picture"));

        // A list without a usable file is refused, while one usable file among others is enough
        // for the list to be accepted.
        QVERIFY(!acceptsDrop({dir.filePath("readme.txt")}));
        QVERIFY(acceptsDrop({dir.filePath("readme.txt"), png}));

        Window x;
        // A picture becomes the illustration.
        dropFiles(x.window.session(), {png});
        QCOMPARE(x.doc.strPicture, png);
        QCOMPARE(x.window.Picture1()->picture().size(), QSize(12, 8));
        QCOMPARE(x.window.CMDialog1().FileName, png);
        // One that does not load says so and leaves the illustration.
        dropFiles(x.window.session(), {dir.filePath("broken.png")});
        QCOMPARE(x.doc.strPicture, png);
        // A count of one also shows that the good picture dropped before caused no message.
        QCOMPARE(x.messages.shown.size(), 1);
        QVERIFY(
            x.messages.texts().first().contains(QStringLiteral("画像として読み込めませんでした")));

        // A folder opens the track list dialog with it already read.
        int tracks = -1;
        // The count starts at -1, so a step that never ran cannot be mistaken for an empty list.
        // It is taken before OK, which shows that the folder was read on opening. The cast relies
        // on the dialog being frmMusic, which the check of modal.ran at the end confirms by name.
        x.modal.steps.enqueue([&](QDialog& d) {
            tracks = static_cast<frmMusic&>(d).trackList().tracks.size();
            d.findChild<QPushButton*>("cmdOK")->click();
        });
        dropFiles(x.window.session(), {dir.path() + "/disc", png});
        QCOMPARE(tracks, 2);
        QCOMPARE(x.doc.strIndex, QStringLiteral("01. 朝  1:05\r\n02. 夜  2:10"));

        // A label file reads as the read command does, before anything dropped with it.
        dropFiles(x.window.session(), {png, cdb});
        // The picture stands first in the dropped list, and the label file is still the one that
        // is read.
        QCOMPARE(x.doc.strTitle, QStringLiteral("落としたラベル"));
        QCOMPARE(x.state.strFileName, QStringLiteral("dropped.cdb"));
        QCOMPARE(x.state.strPath, dir.path() + "/");
        // Still the one dialog from the folder drop, so reading the label file opened none.
        QCOMPARE(x.modal.ran, QStringList{"frmMusic"});
    }

    void aBrokenLabelFileIsReported()
    {
        QTemporaryDir dir;
        // The first line has the form of a label header but carries a version the program does not
        // know.
        QVERIFY(test::writeAll(dir.filePath("bad.cdb"), "Tavo_v9.9_Data\r\n"));
        Window x;
        x.doc.strTitle = QStringLiteral("そのまま");
        dropFiles(x.window.session(), {dir.filePath("bad.cdb")});
        QCOMPARE(x.messages.shown.size(), 1);
    }

    void theWindowTakesADrop()
    {
        QTemporaryDir dir;
        const QString png = picture(dir.path());
        Window x;
        x.window.show();
        // The drop position is taken from the client widget's size, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&x.window));
        // The events refer to this data without owning it. It has to live until the drop has been
        // handled in processEvents, and is deleted after that.
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(png)});
        QWidget* target = x.window.client();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&x.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&x.window, &drop);
        QVERIFY(drop.isAccepted());
        // The drop is handled once the drag has ended, on the next turn of the loop.
        QCoreApplication::processEvents();
        QCOMPARE(x.doc.strPicture, png);
        delete data;

        QMimeData text;
        text.setText(QStringLiteral("no files"));
        QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton,
                                Qt::NoModifier);
        // Clearing the flag first means that an acceptance found afterwards could come only from
        // the window.
        refused.setAccepted(false);
        QApplication::sendEvent(&x.window, &refused);
        QVERIFY(!refused.isAccepted());
    }
};

QTEST_MAIN(tst_MusicCommands)
#include "tst_MusicCommands.moc"
