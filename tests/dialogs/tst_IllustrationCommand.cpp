/*
 * Runs the picture command against a scripted file chooser and scripted message boxes, so that the
 * user's answers are fixed in advance. A test queues the chooser's answers, runs the command
 * through a fixture, and then compares the recorded chooser call, the path stored in the label,
 * the picture in the preview and the file name left in the chooser object. The picture files are
 * made once, before the first test, in a temporary directory owned by the test object. The last
 * test follows the stored path through saving and loading a label file.
 */
#include "dialogs/IllustrationCommand.h"
#include "document/AnsiCodec.h"
#include "document/LabelFile.h"
#include "document/RunState.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "render/PreviewPicture.h"
#include "support/LabelFixtures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

class tst_IllustrationCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chosenPictureShownAndStored_data();
    void chosenPictureShownAndStored();
    void cancelChangesNothingButFileName();
    void fileThatDoesNotLoad_data();
    void fileThatDoesNotLoad();
    void secondOpeningStartsOnFirstChoice();
    void chosenPathIsSavedInTheLabelFile();

private:
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // Deletes the directory and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {
// One flat colour lets a single sampled pixel tell which file was loaded.
QImage filled(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Members are constructed in the order they are declared, so backend has to stay ahead of cm,
// which is built from it.
struct Fixture
{
    Fixture()
    {
        // No file made by these tests is 3 x 2 or yellow, so a preview equal to this picture
        // proves that the command left the old one in place.
        earlier = filled(3, 2, Qt::yellow);
        picture1.setPicture(earlier);
    }
    void run() { IllustrationCommand(cm, doc, picture1, messages); }

    ScriptedCommonDialogBackend backend;
    CommonDialog cm{backend};
    LabelDocument doc = test::newLabel();
    PreviewPicture picture1;
    ScriptedMessageBoxes messages;
    QImage earlier;
};
} // namespace

// Qt Test runs this once before the test functions and skips them if it fails, so they can rely on
// the files being there.
void tst_IllustrationCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(filled(8, 5, Qt::red).save(path("red.bmp"), "BMP"));
    QVERIFY(filled(6, 4, Qt::blue).save(path("blue.png"), "PNG"));
    QVERIFY(filled(16, 16, Qt::green).save(path("green.jpg"), "JPEG"));
    // Upper-case extension, and a name with a backslash in it.
    QVERIFY(filled(2, 7, Qt::red).save(path("UPPER.BMP"), "BMP"));
    QVERIFY(filled(4, 4, Qt::blue).save(path("back\\slash.bmp"), "BMP"));
    // A PNG under a bitmap's name still loads: the content decides.
    QVERIFY(filled(5, 5, Qt::blue).save(path("png-inside.bmp"), "PNG"));
    // The name ends like a bitmap's, so only the content can be the ground for refusing it.
    QFile text(path("notes.bmp"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("this is not a picture\r\n");
    text.close();
    // A PNG whose header asks for 40000 x 40000 pixels: more than Qt lets a
    // picture take, however small the file.
    QFile big(path("huge.png"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // The file is not closed by hand: the destructor flushes and closes it at the end of this
    // function, before a test reads it.
    big.write(QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000"
                                  "09C4000009C400802000000DE6E99520000000C4944415478"
                                  "9C6360A03D0000006400018664"
                                  "3C350000000049454E44AE426082"));
}

// The rows all differ in size, so a picture left over from another file could not pass for the
// expected one.
void tst_IllustrationCommand::chosenPictureShownAndStored_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("bmp") << "red.bmp" << QSize(8, 5) << QColor(Qt::red);
    QTest::newRow("png") << "blue.png" << QSize(6, 4) << QColor(Qt::blue);
    QTest::newRow("jpeg") << "green.jpg" << QSize(16, 16) << QColor(Qt::green);
    QTest::newRow("BMP") << "UPPER.BMP" << QSize(2, 7) << QColor(Qt::red);
    QTest::newRow("backslash") << "back\\slash.bmp" << QSize(4, 4) << QColor(Qt::blue);
    QTest::newRow("png content") << "png-inside.bmp" << QSize(5, 5) << QColor(Qt::blue);
}

void tst_IllustrationCommand::chosenPictureShownAndStored()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    Fixture f;
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::chooseFile(path(file)));
    f.run();

    QCOMPARE(f.backend.calls.size(), 1);
    const auto& call = f.backend.calls.first();
    QCOMPARE(call.action, int(CommonDialog::OpenFile));
    QCOMPARE(call.DialogTitle, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込"));
    const QString bitmaps = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP");
    // This also guards the next check: once the prefix is present, a differing size means a longer
    // filter, so at() stays in range.
    QVERIFY2(call.Filter.startsWith(bitmaps), qPrintable(call.Filter));
    // Either the filter ends there or a second entry follows.
    QVERIFY(call.Filter.size() == bitmaps.size() || call.Filter.at(bitmaps.size()) == u'|');
    QCOMPARE(call.DefaultExt, QStringLiteral("BMP"));
    QVERIFY(call.CancelError);
    QCOMPARE(call.FileName, QString()); // nothing proposed on a fresh object

    QCOMPARE(f.doc.strPicture, path(file)); // the full path, unchanged
    QCOMPARE(f.picture1.picture().size(), size);
    // The centre pixel is used, (4, 2) for the 8 x 5 picture. Each channel may be off by up to 15
    // because JPEG does not keep colours exactly.
    const QColor shown = f.picture1.picture().pixelColor(size.width() / 2, size.height() / 2);
    QVERIFY2(qAbs(shown.red() - colour.red()) < 16 && qAbs(shown.green() - colour.green()) < 16 &&
                 qAbs(shown.blue() - colour.blue()) < 16,
             qPrintable(shown.name()));
    QCOMPARE(f.cm.FileName, path(file));
}

void tst_IllustrationCommand::cancelChangesNothingButFileName()
{
    Fixture f;
    // The chooser object is shared between commands, so a name left by another one is proposed
    // here. The cancel then empties it.
    f.cm.FileName = QStringLiteral("/somewhere/label.csv"); // left by a CSV command
    f.doc.strPicture = QStringLiteral("kept.bmp");
    const LabelDocument before = f.doc;
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::cancel());
    f.run();
    QCOMPARE(f.backend.calls.first().FileName, QStringLiteral("/somewhere/label.csv"));
    QCOMPARE(f.doc, before);
    QCOMPARE(f.picture1.picture(), f.earlier);
    QCOMPARE(f.cm.FileName, QString());

    // The next opening starts on the empty name.
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::cancel());
    f.run();
    QCOMPARE(f.backend.calls.at(1).FileName, QString());
}

void tst_IllustrationCommand::fileThatDoesNotLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "missing.bmp"
                             << "がありません。";
    QTest::newRow("not a picture") << "notes.bmp"
                                   << "は絵として読めないファイルです";
    // A directory does exist, yet the user gets the same words as for a missing file.
    QTest::newRow("a directory") << "."
                                 << "がありません。";
    QTest::newRow("too large") << "huge.png"
                               << "は大きすぎて読み込めません（40000 × 40000 ピクセル";
}

// The label and the screen stay in agreement: the picture shown and its name
// both stay, and the user learns why the new one was refused.
void tst_IllustrationCommand::fileThatDoesNotLoad()
{
    QFETCH(QString, file);
    QFETCH(QString, why);
    Fixture f;
    f.doc.strPicture = QStringLiteral("earlier.bmp");
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::chooseFile(path(file)));
    f.run();
    QCOMPARE(f.doc.strPicture, QStringLiteral("earlier.bmp"));
    QCOMPARE(f.picture1.picture(), f.earlier);
    // A refused file empties the name just as a cancel does, so the next opening does not propose
    // it again.
    QCOMPARE(f.cm.FileName, QString());
    QCOMPARE(f.messages.shown.size(), 1);
    const Message& m = f.messages.shown.first();
    QVERIFY2(m.text.startsWith(QStringLiteral("挿絵を読み込めませんでした。")), qPrintable(m.text));
    QVERIFY2(m.text.contains(path(file)), qPrintable(m.text));
    QVERIFY2(m.text.contains(why), qPrintable(m.text));
    QCOMPARE(m.icon, MsgIcon::Exclamation);
}

void tst_IllustrationCommand::secondOpeningStartsOnFirstChoice()
{
    Fixture f;
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::chooseFile(path("blue.png")));
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::chooseFile(path("red.bmp")));
    f.run();
    // Another user of the shared object may change its members in between.
    f.cm.Filter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    // Neither change may show in the second call, so the command has to set the filter and the
    // cancel flag on each run, not only on the first.
    f.cm.CancelError = false;
    f.run();
    QCOMPARE(f.backend.calls.size(), 2);
    // A successful choice keeps its name for the next opening, whereas a cancel or a refused file
    // clears it.
    QCOMPARE(f.backend.calls.at(1).FileName, path("blue.png"));
    QVERIFY(f.backend.calls.at(1).Filter.startsWith(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ")));
    QVERIFY(f.backend.calls.at(1).CancelError);
    QCOMPARE(f.doc.strPicture, path("red.bmp"));
    QCOMPARE(f.picture1.picture().size(), QSize(8, 5));
}

void tst_IllustrationCommand::chosenPathIsSavedInTheLabelFile()
{
    // Japanese letters and a space in the name check that the path survives the encoding of the
    // label file in both directions.
    const QString picture = path("挿絵 ジャケット.png");
    QVERIFY(filled(3, 3, Qt::blue).save(picture, "PNG"));
    Fixture f;
    f.backend.responses.enqueue(ScriptedCommonDialogBackend::chooseFile(picture));
    f.run();

    RunState state;
    state.strPath = m_dir.path() + QLatin1Char('/');
    state.strFileName = QStringLiteral("saved.cdb");
    SaveLabelFile(f.doc, state);
    // If the file cannot be opened, the lambda returns an empty array and the check below fails,
    // printing an empty text.
    const QString text = AnsiCodec::decode([&] {
        QFile file(state.labelFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    // The path has to fill a line of its own, in double quotes and closed by CR LF.
    QVERIFY2(text.contains(QStringLiteral("\r\n\"") + picture + QStringLiteral("\"\r\n")),
             qPrintable(text));

    // Loading into a fresh label means that the path can only have come from the file.
    LabelDocument read = test::newLabel();
    ScriptedMessageBoxes messages;
    QCOMPARE(LoadLabelFile(read, state, messages), LoadOutcome::Read);
    QCOMPARE(read.strPicture, picture);
}

QTEST_MAIN(tst_IllustrationCommand)
#include "tst_IllustrationCommand.moc"
