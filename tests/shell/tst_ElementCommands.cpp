/*
 * Runs the commands that edit parts of the label, by runCommand() and by clicks in the preview,
 * and checks what reaches the window's document. No dialog waits for a user: steps queued in modal
 * act on the program's own forms, and responses queued in choosers stand in for the file dialog.
 * They are used up in order, so they have to be queued before the command that needs them.
 * Afterwards modal.ran and choosers.calls tell what was opened.
 */
#include "document/NewDocument.h"
#include "render/PreviewElements.h"
#include "render/PreviewLabel.h"
#include "render/PreviewPicture.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/TestWindow.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

class tst_ElementCommands : public QObject
{
    Q_OBJECT
private slots:
    void newLabelOpensEachDialog_data();
    void newLabelOpensEachDialog();
    void dialogsWriteTheWindowsLabel();
    void illustrationThroughTheWindowsCommonDialog();
    void previewClicksOpenTheirCommand();
};

namespace {
struct Window : test::TestWindow
{
    Window() : test::TestWindow(test::Start::Up) {}
};
} // namespace

void tst_ElementCommands::newLabelOpensEachDialog_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::newRow("spine") << Command::Back << "frmRear"
                           << "背表紙の設定";
    QTest::newRow("layout") << Command::Layout << "frmLayout"
                            << "ﾚｲｱｳﾄの設定";
}

void tst_ElementCommands::newLabelOpensEachDialog()
{
    QFETCH(Command, command);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    Window x;
    const LabelDocument before = x.doc;
    QString shownCaption;
    QWidget* parent = nullptr;
    // Runs inside runCommand(), while the dialog is up. Caption and parent are copied out here
    // because the dialog need not outlive the command.
    x.modal.steps.enqueue([&](QDialog& d) {
        shownCaption = d.windowTitle();
        parent = d.parentWidget();
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    runCommand(x.window, command);
    QCOMPARE(x.modal.ran, QStringList{form});
    QCOMPARE(shownCaption, caption);
    QCOMPARE(parent, &x.window);
    // Confirming the new label's own values changes nothing.
    QCOMPARE(x.doc, before);
    QVERIFY(x.messages.shown.isEmpty());
}

void tst_ElementCommands::dialogsWriteTheWindowsLabel()
{
    Window x;
    // The first step is for the spine dialog and the second for the layout dialog. If the commands
    // below changed places, findChild() would give null for the control that the step clicks or
    // sets.
    x.modal.steps.enqueue([](QDialog& d) {
        d.findChild<QComboBox*>("cmbSeal")->setCurrentIndex(2);
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    x.modal.steps.enqueue([](QDialog& d) {
        d.findChild<QRadioButton*>("optlay2")->click();
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    runCommand(x.window, Command::Back);
    runCommand(x.window, Command::Layout);
    QCOMPARE(int(x.doc.intSealCount), 2);
    QCOMPARE(int(x.doc.intLayout), 2);
}

void tst_ElementCommands::illustrationThroughTheWindowsCommonDialog()
{
    QTemporaryDir dir;
    const QString png = QDir(dir.path()).filePath("pic.png");
    // The sides differ, so a picture with width and height swapped would not pass the size checks.
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QVERIFY(image.save(png));

    Window x;
    // The name a CSV command left in the shared object is where the dialog starts.
    x.window.CMDialog1().FileName = QStringLiteral("/tmp/songs.csv");
    x.choosers.responses.enqueue(ScriptedCommonDialogBackend::chooseFile(png));
    runCommand(x.window, Command::Picture);
    QCOMPARE(x.choosers.calls.size(), 1);
    // The recorded call holds the name as it stood when the dialog opened, not the file chosen in
    // it.
    QCOMPARE(x.choosers.calls.first().FileName, QStringLiteral("/tmp/songs.csv"));
    QCOMPARE(x.doc.strPicture, png);
    QCOMPARE(x.window.Picture1()->picture().size(), QSize(10, 6));
    // The chosen file replaces the CSV name in the shared object, and the next Picture command
    // starts from it.
    QCOMPARE(x.window.CMDialog1().FileName, png);

    // A file that does not load: the picture and its name stay, and the
    // window's message boxes say why.
    x.choosers.responses.enqueue(
        ScriptedCommonDialogBackend::chooseFile(QDir(dir.path()).filePath("gone.bmp")));
    runCommand(x.window, Command::Picture);
    QCOMPARE(x.choosers.calls.at(1).FileName, png);
    QCOMPARE(x.doc.strPicture, png);
    QCOMPARE(x.window.Picture1()->picture().size(), QSize(10, 6));
    // Counts both commands, so it also shows that the successful load gave no message.
    QCOMPARE(x.messages.shown.size(), 1);
    QVERIFY(x.messages.shown.first().text.contains(QStringLiteral("gone.bmp")));
}

void tst_ElementCommands::previewClicksOpenTheirCommand()
{
    Window x;
    // Both seal lines shown, so that every label is there to click.
    x.window.doc().intSealCount = 2;
    x.window.showRear();
    const PreviewElements& e = x.window.elements();
    // The position given to mouseClick() is relative to client(), so the centre of a label's
    // geometry can be used as it is.
    for (PreviewLabel* label : {e.Label1, e.Label2, e.Label3, e.Label4})
        QTest::mouseClick(x.window.client(), Qt::LeftButton, {}, label->geometry().center());
    // One entry for each of the four labels: a click that missed would leave the list short, and a
    // wrong command would put another form name in it.
    QCOMPARE(x.modal.ran, QStringList(4, QStringLiteral("frmRear")));
    // Cancelled, because only the opening of the chooser matters here; no picture file is needed.
    x.choosers.responses.enqueue(ScriptedCommonDialogBackend::cancel());
    QTest::mouseClick(x.window.client(), Qt::LeftButton, {}, e.Picture1->geometry().center());
    QCOMPARE(x.choosers.calls.size(), 1);
    QCOMPARE(x.choosers.calls.first().DialogTitle, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込"));
}

QTEST_MAIN(tst_ElementCommands)
#include "tst_ElementCommands.moc"
