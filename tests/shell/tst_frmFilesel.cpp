/*
 * Tests the file selection dialog, which reads or saves a label, or lists a folder's names into a
 * text box, according to the mode in the run state. A test prepares a temporary folder, builds the
 * dialog on a shared document, state and scripted message boxes, works its controls and compares
 * what is left in those objects and on disk. The mode, the path and the working directory must be
 * set before the dialog is built, because its constructor chooses the folder, pattern and prompt
 * from them. The dialogs are not run modally: result() tells how one ended.
 */
#include "document/NewDocument.h"
#include "platform/FormStyle.h"
#include "platform/MessageBoxes.h"
#include "platform/Metrics.h"
#include "platform/SystemColors.h"
#include "platform/TextBoxText.h"
#include "shell/DirListBox.h"
#include "shell/DriveListBox.h"
#include "shell/FileListBox.h"
#include "shell/frmFilesel.h"
#include "support/ScopedCurrentDir.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {

// What a dialog works on, with a temporary folder of its own that is removed at the end of the
// test. It must be declared before the dialog, which goes on using the document, state and
// messages.
struct Fixture
{
    LabelDocument doc;
    RunState state;
    ScriptedMessageBoxes messages;
    QTemporaryDir dir;

    Fixture(const QString& mode)
    {
        // NewDocument comes first, so that the values set below are not overwritten by it.
        NewDocument(doc, state);
        state.strCrLf = "\r\n";
        state.strFileMode = mode;
        // strPath carries its closing "/", because the label's file name is put straight after it.
        state.strPath = dir.path() + "/";
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    // mkpath creates missing parents as well, so "beta/inner" needs no earlier "beta". A QVERIFY
    // that fails here leaves only this helper: the test is marked as failed but runs on.
    void mkdirs(const QStringList& names) const
    {
        for (const QString& n : names)
            QVERIFY(QDir().mkpath(path(n)));
    }
    // A file inside a subfolder needs mkdirs to be called first. The content is a single "x",
    // enough for the lists but not a label.
    void touch(const QStringList& names) const
    {
        for (const QString& n : names)
            QVERIFY(test::writeAll(path(n), "x"));
    }
};

} // namespace

class tst_frmFilesel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }

    void design_data()
    {
        QTest::addColumn<QString>("name");
        // Positions are in twips, 1440 to the inch. The right-hand controls end at 5400 + 1095 =
        // 6495 and 3480 + 3015 = 6495, which leaves 120 twips to the form's width of 6615.
        QTest::addColumn<QRect>("twips");
        // Compared for labels and buttons only; it is left empty for the other controls.
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << "Label1" << QRect(240, 120, 975, 255) << "ﾌｧｲﾙ名:";
        QTest::newRow("txtFName") << "txtFName" << QRect(1320, 120, 1935, 405) << "";
        QTest::newRow("Label2") << "Label2" << QRect(240, 720, 975, 255) << "ﾄﾞﾗｲﾌﾞ:";
        QTest::newRow("Drive1") << "Drive1" << QRect(1320, 720, 1935, 390) << "";
        QTest::newRow("Label3") << "Label3" << QRect(240, 1200, 975, 255) << "ﾃﾞｨﾚｸﾄﾘ:";
        QTest::newRow("Dir1") << "Dir1" << QRect(240, 1560, 3015, 2430) << "";
        QTest::newRow("Label5") << "Label5" << QRect(3480, 120, 975, 255) << "ﾒｯｾｰｼﾞ:";
        QTest::newRow("txtMess") << "txtMess" << QRect(3480, 480, 3015, 615) << "";
        QTest::newRow("Label4") << "Label4" << QRect(3480, 1200, 1215, 255) << "ﾌｧｲﾙ選択:";
        QTest::newRow("File1") << "File1" << QRect(3480, 1560, 1695, 2190) << "";
        QTest::newRow("cmdOk") << "cmdOk" << QRect(5400, 1560, 1095, 1095) << "了解";
        QTest::newRow("cmdNG") << "cmdNG" << QRect(5400, 2880, 1095, 1095) << "取消";
    }
    void design()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        Fixture f("読込");
        // There is no text box to pass, because only the listing modes write to one.
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        QCOMPARE(d.objectName(), QString("frmFilesel"));
        QCOMPARE(d.windowTitle(), QString("ﾌｧｲﾙ選択"));
        QCOMPARE(d.size(), Metrics::twipsSize(6615, 4230));
        QCOMPARE(d.palette().color(QPalette::Window), SystemColors::resolve(FormStyle::Yellow));
        auto* c = d.findChild<QWidget*>(name);
        QVERIFY(c);
        // The expected rectangle goes through the same conversion as the form's own measures, so
        // the test holds whatever a twip comes to in pixels.
        QCOMPARE(c->geometry(),
                 Metrics::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        if (auto* l = qobject_cast<QLabel*>(c)) {
            QCOMPARE(l->text(), caption);
            QCOMPARE(l->palette().color(QPalette::Window),
                     SystemColors::resolve(FormStyle::LightYellow));
            // A QLabel does not paint its palette's window colour unless this is set, so the
            // colour alone would prove nothing.
            QVERIFY(l->autoFillBackground());
        }
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            QCOMPARE(b->text(), caption);
            QCOMPARE(b->isDefault(), name == "cmdOk");
        }
    }

    void opening_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fname");
        QTest::addColumn<QString>("mess");
        QTest::addColumn<QString>("pattern");
        // True where the dialog opens on strPath, as for reading and saving; false where it opens
        // on the working directory, as for the two listing modes.
        QTest::addColumn<bool>("inPath");
        QTest::newRow("read") << "読込"
                              << "new.cdb"
                              << "読込するﾌｧｲﾙを選択"
                              << "*.cdb" << true;
        QTest::newRow("save") << "保存"
                              << "new.cdb"
                              << "保存するﾌｧｲﾙを選択"
                              << "*.cdb" << true;
        QTest::newRow("dirs") << "Dirﾁｪｯｸ"
                              << "*.*"
                              << "Dirﾁｪｯｸするﾃﾞｨﾚｸﾄﾘを選択"
                              << "*.*" << false;
        QTest::newRow("files") << "Fileﾁｪｯｸ"
                               << "*.*"
                               << "Fileﾁｪｯｸするﾃﾞｨﾚｸﾄﾘを選択"
                               << "*.*" << false;
    }
    void opening()
    {
        QFETCH(QString, mode);
        QFETCH(QString, fname);
        QFETCH(QString, mess);
        QFETCH(QString, pattern);
        QFETCH(bool, inPath);
        Fixture f(mode);
        // A second folder, apart from the fixture's, so that the test can tell which of the two
        // the dialog opened on.
        QTemporaryDir cwd;
        test::ScopedCurrentDir in(cwd.path());
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        QCOMPARE(d.txtFName->text(), fname);
        QCOMPARE(d.txtMess->toPlainText(), mess);
        QCOMPARE(d.File1->pattern(), pattern);
        const QString shown = inPath ? f.dir.path() : cwd.path();
        // The temporary folder may be reached through a symbolic link, and the directory list
        // gives the resolved path.
        QCOMPARE(d.Dir1->path(), QDir(shown).canonicalPath());
        QCOMPARE(d.File1->path(), d.Dir1->path());
        QCOMPARE(d.Drive1->drive(), DriveListBox::driveOf(shown));
        QVERIFY(f.messages.shown.isEmpty());
    }

    // The directory of the last label has gone: one message, then the working
    // directory, and strPath is emptied so that a save lands there.
    void vanishedPath()
    {
        Fixture f("保存");
        QTemporaryDir cwd;
        test::ScopedCurrentDir in(cwd.path());
        // Only the name is made up here; the folder is never created, which gives the same state
        // as one that was deleted.
        const QString gone = f.path("gone");
        f.state.strPath = gone + "/";
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        QCOMPARE(f.messages.shown.size(), 1);
        const Message m = f.messages.shown[0];
        QCOMPARE(m.text, QString("前回のパスが存在しませんので、起動パスに変更します。"));
        QVERIFY(m.title.isEmpty());
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QVERIFY(f.state.strPath.isEmpty());
        QCOMPARE(d.Dir1->path(), QDir(cwd.path()).canonicalPath());
        QCOMPARE(d.File1->path(), d.Dir1->path());

        d.cmdOk->click();
        // The emptied path is filled again from the directory shown, with its closing "/".
        QCOMPARE(f.state.strPath, QDir(cwd.path()).canonicalPath() + "/");
        QCOMPARE(f.state.strFileName, QString("new.cdb"));
        // Still only the message from the opening, so the save itself went through without one.
        QVERIFY(f.messages.shown.size() == 1);
        QVERIFY(QFile::exists(cwd.path() + "/new.cdb"));
    }

    // Even the working directory has gone: nothing to show, strPath stays
    // empty, and the save that cannot land is reported.
    void workingDirectoryGoneToo()
    {
        Fixture f("保存");
        f.state.strPath = f.path("gone") + "/";
        QTemporaryDir cwd;
        test::ScopedCurrentDir in(cwd.path());
        // Removed after it was entered, so that the process stands in a directory that no longer
        // exists.
        QVERIFY(QDir(cwd.path()).removeRecursively());
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        // Failing twice still gives one message; the second one below comes from the save.
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(d.File1->names().isEmpty());
        d.cmdOk->click();
        QVERIFY(f.state.strPath.isEmpty());
        QCOMPARE(f.messages.shown.size(), 2);
        QVERIFY(f.messages.shown[1].text.contains("new.cdb"));
    }

    // Only matching, visible files, whatever the letter case, alphabetically.
    void fileList()
    {
        Fixture f("読込");
        // Each name tries one rule: ".hidden.cdb" is hidden, "d.txt" has another ending, and "cdb"
        // has no dot and so does not fit "*.cdb". The folder made next fits the pattern but is no
        // file.
        f.touch({"b.cdb", "A.CDB", "c.Cdb", ".hidden.cdb", "d.txt", "cdb"});
        f.mkdirs({"folder.cdb"});
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        QCOMPARE(d.File1->names(), (QStringList{"A.CDB", "b.cdb", "c.Cdb"}));
        // As on DOS, "*.*" means every file, so "cdb" is now listed although it has no dot.
        d.File1->setPattern("*.*");
        QCOMPARE(d.File1->names(), (QStringList{"A.CDB", "b.cdb", "c.Cdb", "cdb", "d.txt"}));
    }

    // A double click opens a directory and the file list follows; a single
    // click only highlights it.
    void directoryList()
    {
        Fixture f("読込");
        f.mkdirs({"beta", "Alpha", ".hidden", "beta/inner"});
        f.touch({"beta/x.cdb", "top.cdb"});
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        const QString root = QDir(f.dir.path()).canonicalPath();
        // Full paths are given, for the direct children only: neither ".hidden" nor "beta/inner"
        // is among them.
        QCOMPARE(d.Dir1->subdirectories(), (QStringList{root + "/Alpha", root + "/beta"}));
        QListWidgetItem* beta = nullptr;
        for (int i = 0; i < d.Dir1->count(); ++i) {
            // Entries are found by the path kept in their user data, so the test does not depend
            // on the text shown for them.
            if (d.Dir1->item(i)->data(Qt::UserRole).toString() == root + "/beta")
                beta = d.Dir1->item(i);
        }
        QVERIFY(beta);
        // The signals are emitted by hand, which stands for the mouse without needing a visible
        // window or the place of the row.
        emit d.Dir1->itemClicked(beta);
        QCOMPARE(d.Dir1->path(), root);
        QCOMPARE(d.File1->names(), QStringList{"top.cdb"});
        emit d.Dir1->itemDoubleClicked(beta);
        QCOMPARE(d.Dir1->path(), root + "/beta");
        QCOMPARE(d.File1->path(), root + "/beta");
        QCOMPARE(d.File1->names(), QStringList{"x.cdb"});
        QCOMPARE(d.Dir1->subdirectories(), QStringList{root + "/beta/inner"});
        // The parent is listed above the shown directory and opens it again.
        QListWidgetItem* up = nullptr;
        for (int i = 0; i < d.Dir1->count(); ++i) {
            if (d.Dir1->item(i)->data(Qt::UserRole).toString() == root)
                up = d.Dir1->item(i);
        }
        QVERIFY(up);
        emit d.Dir1->itemDoubleClicked(up);
        QCOMPARE(d.File1->path(), root);
    }

    void fileClicks()
    {
        Fixture f("読込");
        f.touch({"one.cdb", "two.cdb"});
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        // The list is sorted, so row 1 is "two.cdb" and row 0 "one.cdb".
        emit d.File1->itemClicked(d.File1->item(1));
        QCOMPARE(d.txtFName->text(), QString("two.cdb"));
        // A new QDialog already has the result Rejected, so this shows that the click has not
        // accepted the dialog.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // The double click does the work of both the click and 了解: it names the file and then
        // accepts.
        emit d.File1->itemDoubleClicked(d.File1->item(0));
        QCOMPARE(d.txtFName->text(), QString("one.cdb"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.strFileName, QString("one.cdb"));
    }

    // Moving through the file list with the keys names the file as a click
    // does, so that Enter reads the file that is highlighted.
    void fileChosenByKeys()
    {
        Fixture f("読込");
        f.touch({"one.cdb", "two.cdb"});
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.show();
        d.activateWindow();
        // A widget gets the keyboard focus only in an active window; without the wait the focus
        // checks below could fail by chance.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // A name that is not in the list, so that any overwriting by the move of the focus would
        // be seen.
        d.txtFName->setText("typed.cdb");
        // Tabbing into the list marks its first file without choosing it.
        d.File1->setFocus(Qt::TabFocusReason);
        QVERIFY(d.File1->hasFocus());
        QCOMPARE(d.File1->currentRow(), 0);
        QCOMPARE(d.txtFName->text(), QString("typed.cdb"));
        // From row 0 the key moves to row 1, and this move by the user is what replaces the typed
        // name.
        QTest::keyClick(d.File1, Qt::Key_Down);
        QCOMPARE(d.File1->currentRow(), 1);
        QCOMPARE(d.txtFName->text(), QString("two.cdb"));
        // Return goes to the list and not to the button, yet it must accept the dialog as 了解 does.
        QTest::keyClick(d.File1, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.strFileName, QString("two.cdb"));
    }

    // A volume that cannot be read: the message once, and the drive list back
    // on the drive of the directory still shown.
    void driveNotReady()
    {
        Fixture f("読込");
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        const QString before = d.Dir1->path();
        const QString drive = d.Drive1->drive();
        // The second argument is the entry's user data, the path the dialog will try to open.
        d.Drive1->addItem("/no-such-volume", "/no-such-volume");
        const int i = d.Drive1->count() - 1;
        d.Drive1->setCurrentIndex(i);
        // QComboBox sends activated only when the user chooses, not from setCurrentIndex, so the
        // test sends it itself. The index is set first, as it would be after a real choice.
        emit d.Drive1->activated(i);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].text, QString("Drive not ready"));
        QCOMPARE(f.messages.shown[0].title, QString("File Select"));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(d.Drive1->drive(), drive);
        QCOMPARE(d.Dir1->path(), before);
        QCOMPARE(d.File1->path(), before);
    }

    void driveChosen()
    {
        Fixture f("読込");
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        // The root is looked up by its data, since its position depends on the volumes mounted.
        const int i = d.Drive1->findData("/");
        QVERIFY(i >= 0);
        d.Drive1->setCurrentIndex(i);
        emit d.Drive1->activated(i);
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(d.Dir1->path(), QString("/"));
        QCOMPARE(d.File1->path(), QString("/"));
    }

    // strPath is the shown directory with one "/" after it (the root keeps
    // its single "/"); strFileName is exactly what was typed. Both are set
    // before the file is touched, so they hold even when the read fails.
    void pathAndName_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        // No ".cdb" is added to the name, and no such file exists, so the read fails after the
        // state was set.
        QTest::newRow("read, no extension") << "読込"
                                            << "label";
        // Neither the blanks at both ends nor the capitals of the ending may be changed.
        QTest::newRow("read, blanks kept") << "読込"
                                           << " my label.CDB ";
        // On saving, the pattern is taken as a name like any other and is not refused.
        QTest::newRow("save, pattern left") << "保存"
                                            << "*.cdb";
    }
    void pathAndName()
    {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        Fixture f(mode);
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.txtFName->setText(typed);
        d.cmdOk->click();
        QCOMPARE(f.state.strPath, QDir(f.dir.path()).canonicalPath() + "/");
        QCOMPARE(f.state.strFileName, typed);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void rootPath()
    {
        Fixture f("読込");
        f.state.strPath = "/";
        const QString name = "tavori-no-such-label.cdb";
        // The test relies on the read failing, so a file of that name in the root would make it
        // meaningless.
        QVERIFY(!QFile::exists("/" + name));
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        QCOMPARE(d.File1->path(), QString("/"));
        d.txtFName->setText(name);
        d.cmdOk->click();
        // Adding "/" without looking would give "//" here, and labelFilePath would then start with
        // two slashes.
        QCOMPARE(f.state.strPath, QString("/"));
        QCOMPARE(f.state.strFileName, name);
        QCOMPARE(f.state.labelFilePath(), "/" + name);
        // The read fails: the message names the file.
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(f.messages.shown[0].text.contains("/" + name));
    }

    // A failing save names the file and its reason and loses nothing: the
    // document stays, and a file already there stays whole.
    void failingSave()
    {
        Fixture f("保存");
        // A folder bearing the label's name makes the save fail for root as well, which mere
        // permissions would not.
        f.mkdirs({"taken.cdb"});
        f.doc.strTitle = "kept";
        const LabelDocument before = f.doc;
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.txtFName->setText("taken.cdb");
        d.cmdOk->click();
        QCOMPARE(f.messages.shown.size(), 1);
        const Message m = f.messages.shown[0];
        // Only the last two parts are looked for, as "x1/taken.cdb" from "/tmp/x1/taken.cdb". They
        // are the same whether the message gives the temporary path or the resolved one.
        QVERIFY2(m.text.contains(f.path("taken.cdb").section('/', -2)), qPrintable(m.text));
        QCOMPARE(m.icon, MsgIcon::Exclamation);
        QCOMPARE(f.doc, before);
        QVERIFY(QFileInfo(f.path("taken.cdb")).isDir());
        // The prompt was replaced by the progress text when the work began, and a failure does not
        // set it back.
        QCOMPARE(d.txtMess->toPlainText(), QString("保存中"));
    }

    // A read that fails before it has taken anything from the file leaves
    // the label exactly as it was: layout, frame and colours included.
    void failingRead()
    {
        Fixture f("読込");
        f.doc.strTitle = "kept";
        // A new document has an empty index, so falling back to a blank label on failure would
        // show in the comparison.
        f.doc.strIndex = "1\r\n2";
        f.doc.intLayout = 3;
        f.doc.intBorderStyle = 0;
        f.doc.lngTitleColor = 255;
        const LabelDocument before = f.doc;
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.txtFName->setText("missing.cdb");
        d.cmdOk->click();
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown[0].text.contains("missing.cdb"),
                 qPrintable(f.messages.shown[0].text));
        QCOMPARE(f.doc, before);
        QCOMPARE(d.txtMess->toPlainText(), QString("読込中"));
    }

    // Save through the dialog, change the label, read it back through the dialog.
    void saveThenRead()
    {
        Fixture f("保存");
        // Line ends inside the texts have to survive the file format too.
        f.doc.strTitle = "Live\r\nat home";
        f.doc.strIndex = "1 intro\r\n2 outro";
        f.doc.intLayout = 2;
        const LabelDocument saved = f.doc;
        {
            frmFilesel d(f.doc, f.state, f.messages, nullptr);
            d.txtFName->setText("mine.cdb");
            d.cmdOk->click();
        }
        // On failure the texts of the messages are printed, which tells why the save did not work.
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
        QVERIFY(QFile::exists(f.path("mine.cdb")));
        QCOMPARE(f.state.strFileName, QString("mine.cdb"));

        // The document is emptied, so that the final comparison can only succeed with values from
        // the file. strPath is not set again, and the reading dialog opens where the label was
        // saved.
        NewDocument(f.doc, f.state);
        f.state.strFileMode = "読込";
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        QCOMPARE(d.File1->names(), QStringList{"mine.cdb"});
        emit d.File1->itemClicked(d.File1->item(0));
        d.cmdOk->click();
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('|')));
        QCOMPARE(f.doc, saved);
        QCOMPARE(f.state.labelFilePath(), QDir(f.dir.path()).canonicalPath() + "/mine.cdb");
    }

    // In the root directory strPath is "/" alone and the file lands there.
    void saveAtRoot()
    {
        if (!QFileInfo(QStringLiteral("/")).isWritable())
            TAVORI_SKIP("the root directory is not writable here; rootPath shows the path it takes");
        Fixture f("保存");
        f.state.strPath = "/";
        // The process number keeps runs at the same time, and files already in the root, out of
        // each other's way.
        const QString name =
            QStringLiteral("tavori-test-%1.cdb").arg(QCoreApplication::applicationPid());
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.txtFName->setText(name);
        d.cmdOk->click();
        // The outcome is kept and the file removed before anything is compared, because a failing
        // check returns at once and would leave the file in the root.
        const bool written = QFile::exists("/" + name);
        QFile::remove("/" + name);
        QCOMPARE(f.state.strPath, QString("/"));
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(written);
    }

    // A save that fails part-way (a character code page 932 cannot hold)
    // leaves the file already there whole, and says which file and why.
    void failingSaveKeepsTheFile()
    {
        Fixture f("保存");
        f.doc.strTitle = "first";
        {
            frmFilesel d(f.doc, f.state, f.messages, nullptr);
            d.txtFName->setText("keep.cdb");
            d.cmdOk->click();
        }
        // The first save must work, or there would be no earlier file to protect.
        QVERIFY(f.messages.shown.isEmpty());
        const QByteArray before = test::readAll(f.path("keep.cdb"));
        QVERIFY(!before.isEmpty());
        // This title cannot be converted for the file, so the second save fails on its content and
        // not on the path.
        f.doc.strTitle = QString::fromUtf8("second \xF0\x9F\x8E\xB5");
        const LabelDocument doc = f.doc;
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.txtFName->setText("keep.cdb");
        d.cmdOk->click();
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown[0].text.contains("keep.cdb"),
                 qPrintable(f.messages.shown[0].text));
        // Byte for byte the first save, so the failed one has neither cut nor partly overwritten
        // it.
        QCOMPARE(test::readAll(f.path("keep.cdb")), before);
        QCOMPARE(f.doc, doc);
    }

    // A version line the reader does not know: its own "Data File Error." and
    // nothing more, and the dialog closes normally naming that file.
    void unknownVersion()
    {
        Fixture f("読込");
        QVERIFY(test::writeAll(f.path("old.cdb"), "Tavo_v9.9_Data\r\n"));
        // Set by hand, so that a reader which puts in its own defaults before checking the version
        // would be caught.
        f.doc.intLayout = 2;
        f.doc.lngIndexColor = 255;
        const LabelDocument before = f.doc;
        frmFilesel d(f.doc, f.state, f.messages, nullptr);
        d.txtFName->setText("old.cdb");
        d.cmdOk->click();
        // The whole list is compared, so a second message would fail as well.
        QCOMPARE(f.messages.texts(), QStringList{"Data File Error."});
        QCOMPARE(f.doc, before);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.strFileName, QString("old.cdb"));
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("byEnter");
        // Two ways of cancelling for each of the four modes give eight rows, such as "save by
        // Enter".
        for (const bool byEnter : {false, true}) {
            const char* how = byEnter ? " by Enter" : "";
            QTest::addRow("read%s", how) << "読込" << byEnter;
            QTest::addRow("save%s", how) << "保存" << byEnter;
            QTest::addRow("dirs%s", how) << "Dirﾁｪｯｸ" << byEnter;
            QTest::addRow("files%s", how) << "Fileﾁｪｯｸ" << byEnter;
        }
    }
    // Enter on the focused 取消 presses 取消, not the default 了解.
    void cancel()
    {
        QFETCH(QString, mode);
        QFETCH(bool, byEnter);
        Fixture f(mode);
        // These give both listing modes something to list, so a cancel that listed all the same
        // would change the text box.
        f.mkdirs({"a", "b"});
        f.touch({"x.cdb"});
        QTemporaryDir cwd;
        // The listing modes open on the working directory, which is made the same folder as
        // strPath, so that all modes see the same files.
        test::ScopedCurrentDir in(f.dir.path());
        // Copies from before the dialog exists, so changes made while it opens count as well as
        // those made by the cancel.
        const RunState state = f.state;
        const LabelDocument doc = f.doc;
        QPlainTextEdit song;
        TextBoxText::set(&song, "before");
        frmFilesel d(f.doc, f.state, f.messages, &song);
        d.txtFName->setText("other.cdb");
        if (byEnter) {
            d.show();
            // The focus decides which button takes Return; without it the key would fall to the
            // default button.
            d.cmdNG->setFocus();
            QTest::keyClick(d.cmdNG, Qt::Key_Return);
        } else {
            d.cmdNG->click();
        }
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(f.state.strPath, state.strPath);
        QCOMPARE(f.state.strFileName, state.strFileName);
        QCOMPARE(f.doc, doc);
        QCOMPARE(TextBoxText::get(&song), QString("before"));
        QVERIFY(!QFile::exists(f.path("other.cdb")));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void fileModeError()
    {
        // A mode that is none of the four the dialog knows.
        Fixture f("削除");
        const RunState state = f.state;
        QPlainTextEdit song;
        frmFilesel d(f.doc, f.state, f.messages, &song);
        // The prompt is the mode followed by the wording used for directories, so even an unknown
        // mode gets a text; the error comes only with 了解.
        QCOMPARE(d.txtMess->toPlainText(), QString("削除するﾃﾞｨﾚｸﾄﾘを選択"));
        d.cmdOk->click();
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].text, QString("File Mode Error"));
        QCOMPARE(f.messages.shown[0].title, QString("Error"));
        QCOMPARE(f.messages.shown[0].icon, MsgIcon::Exclamation);
        // The dialog closes as accepted despite the error, but neither the path nor the text box
        // is touched.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.state.strPath, state.strPath);
        QVERIFY(song.toPlainText().isEmpty());
    }

    // The subdirectories go in pairs, each pair closed by CR LF; the files in
    // threes, each name between blanks. The box's text stays in front.
    void listing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("dirs");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("added"); // "@" stands for the shown directory
        const QStringList none;
        // Sorted, A and B make the first pair and get their CR LF; C stands alone and its line
        // stays open.
        QTest::newRow("dirs: three")
            << "Dirﾁｪｯｸ" << QStringList{"C", "A", "B"} << QStringList{"f"} << ""
            << "(@/A)(@/B)\r\n(@/C)";
        // An even number ends with CR LF, and nothing is put between the old text and the listing.
        QTest::newRow("dirs: two") << "Dirﾁｪｯｸ" << QStringList{"A", "B"} << none << "Rock\r\n"
                                   << "(@/A)(@/B)\r\n";
        QTest::newRow("dirs: hidden left out")
            << "Dirﾁｪｯｸ" << QStringList{"A", ".cache"} << none << "x"
            << "(@/A)";
        // Files do not count in this mode, so the box keeps its text without even a line end
        // added.
        QTest::newRow("dirs: none") << "Dirﾁｪｯｸ" << none << QStringList{"f"} << "1\r\n2"
                                    << "";
        // Each name brings its own blanks, so two stand between neighbours. The folder "sub" is
        // left out.
        QTest::newRow("files: four") << "Fileﾁｪｯｸ" << QStringList{"sub"}
                                     << QStringList{"4.WAV", "2.WAV", "1.WAV", "3.WAV"} << ""
                                     << " 1.WAV  2.WAV  3.WAV \r\n 4.WAV ";
        // Letter case is ignored in sorting: by character code "C.TXT" would come before "a.mp3".
        // Three names fill the line, so it is closed.
        QTest::newRow("files: three, no dot, hidden left out")
            << "Fileﾁｪｯｸ" << none << QStringList{"b", "a.mp3", "C.TXT", ".hidden"} << "x"
            << " a.mp3  b  C.TXT \r\n";
        QTest::newRow("files: none") << "Fileﾁｪｯｸ" << QStringList{"sub"} << none << "1\r\n2"
                                     << "";
    }
    void listing()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, dirs);
        QFETCH(QStringList, files);
        QFETCH(QString, before);
        QFETCH(QString, added);
        Fixture f(mode);
        f.mkdirs(dirs);
        f.touch(files);
        const QString shown = QDir(f.dir.path()).canonicalPath();
        // Entered before the dialog is built, because the listing modes start from the working
        // directory and not from strPath.
        test::ScopedCurrentDir in(shown);
        const RunState state = f.state;
        QPlainTextEdit song;
        TextBoxText::set(&song, before);
        frmFilesel d(f.doc, f.state, f.messages, &song);
        QCOMPARE(d.Dir1->path(), shown);
        d.cmdOk->click();
        // The replacement works on a copy of the added part alone, so the text already in the box
        // is compared unchanged.
        QCOMPARE(TextBoxText::get(&song), before + QString(added).replace("@", shown));
        QCOMPARE(d.txtMess->toPlainText(), QString(mode == "Dirﾁｪｯｸ" ? "Dir読込中" : "File読込中"));
        QVERIFY(f.messages.shown.isEmpty());
        // The listing modes leave the label's file and the document alone.
        QCOMPARE(f.state.strPath, state.strPath);
        QCOMPARE(f.state.strFileName, state.strFileName);
        // The listing goes to the text box only; storing it in the document is left to whoever
        // owns the box.
        QVERIFY(f.doc.strIndex.isEmpty());
    }

    // The box shows the end, where the listing was added, not the top.
    void listingKeptInView()
    {
        Fixture f("Fileﾁｪｯｸ");
        f.touch({"a.wav", "b.wav", "c.wav", "d.wav"});
        test::ScopedCurrentDir in(f.dir.path());
        QPlainTextEdit song;
        // Small enough that the forty lines below cannot all be seen at once.
        song.resize(200, 60);
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QString::number(i);
        TextBoxText::set(&song, lines.join("\r\n") + "\r\n");
        song.show();
        // The range of the scroll bar is reliable only once the box has been laid out on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&song));
        // Starting at the top, so that the box must really be scrolled for the test to pass.
        song.verticalScrollBar()->setValue(0);
        frmFilesel d(f.doc, f.state, f.messages, &song);
        d.cmdOk->click();
        QVERIFY(TextBoxText::get(&song).endsWith(" d.wav "));
        // Without this check a box that needs no scrolling would pass below with 0 equal to 0.
        QVERIFY(song.verticalScrollBar()->maximum() > 0);
        QCOMPARE(song.verticalScrollBar()->value(), song.verticalScrollBar()->maximum());
    }

    // The listing follows the directory the user opened.
    void listingAfterOpening()
    {
        Fixture f("Fileﾁｪｯｸ");
        f.mkdirs({"music"});
        f.touch({"top.wav", "music/a.wav"});
        test::ScopedCurrentDir in(f.dir.path());
        QPlainTextEdit song;
        frmFilesel d(f.doc, f.state, f.messages, &song);
        // Stands for the double click; the result tells whether the folder could be opened.
        QVERIFY(d.Dir1->setPath(f.path("music")));
        d.cmdOk->click();
        // "top.wav" is missing because the listing takes the folder now shown, not the working
        // directory the dialog opened on.
        QCOMPARE(TextBoxText::get(&song), QString(" a.wav "));
    }
};

QTEST_MAIN(tst_frmFilesel)
#include "tst_frmFilesel.moc"
