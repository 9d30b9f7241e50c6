/*
 * Runs the title, standard and index commands on a real main window and checks what their dialogs
 * leave in the document. A test queues steps in the scripted modal runner, calls runCommand, then
 * compares the names of the dialogs that ran and the document's fields. A step plays the user
 * inside a dialog, so it must be queued before the command that opens that dialog. Colours come
 * from a second script, the common dialog backend, whose answer must be queued before the colour
 * button is pressed.
 */
#include "dialogs/frmHyoujun.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/ScopedCurrentDir.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tavori;

class tst_TextStyleCommands : public QObject
{
    Q_OBJECT

    LabelDocument doc;
    RunState state;
    ScriptedMessageBoxes messages;
    ScriptedModalRunner modal;
    ScriptedCommonDialogBackend choosers;
    // Declared last, so that it is destroyed before the document, state and scripted services it
    // was built on.
    std::unique_ptr<frmMain> w;

    static void click(QWidget& dlg, const char* name)
    {
        dlg.findChild<QPushButton*>(QLatin1String(name))->click();
    }

private slots:
    void initTestCase() { test::initFonts(); }
    // Steps left over from a test that stopped early would otherwise run in the next one. The
    // chooser script is not cleared, so its call count runs over the whole class.
    void init()
    {
        modal.steps.clear();
        modal.ran.clear();
        w = std::make_unique<frmMain>(doc, state, messages, modal, choosers);
        w->startUp(QString());
    }
    void cleanup() { w.reset(); }

    void titleCommand()
    {
        modal.steps.enqueue([this](QDialog& dlg) {
            QCOMPARE(dlg.parentWidget(), w.get());
            auto& title = static_cast<frmTitle&>(dlg);
            title.txtTitle->setPlainText(QStringLiteral("夏の歌"));
            title.optR->click();
            // The dialog's own chooser object runs on the window's choosers.
            choosers.responses.enqueue(ScriptedCommonDialogBackend::chooseColor(0x000000FF));
            title.cmdColor->click();
            click(dlg, "cmdOK");
        });
        runCommand(*w, Command::Title);
        QCOMPARE(modal.ran, QStringList{QStringLiteral("frmTitle")});
        QCOMPARE(doc.strTitle, QStringLiteral("夏の歌"));
        QCOMPARE(doc.intTitleAlign, qint16(2));
        QCOMPARE(doc.lngTitleColor, qint32(0x000000FF));
        QCOMPARE(choosers.calls.size(), 1);
    }

    void standardCommand()
    {
        modal.steps.enqueue([](QDialog& dlg) {
            // Row 5, counted from 0, is stored as border style 6.
            static_cast<frmHyoujun&>(dlg).cmbWaku->setCurrentIndex(5);
            click(dlg, "cmdOK");
        });
        runCommand(*w, Command::Hyoujun);
        QCOMPARE(modal.ran, QStringList{QStringLiteral("frmHyoujun")});
        QCOMPARE(doc.intBorderStyle, qint16(6));

        // The close box writes nothing.
        modal.steps.enqueue([](QDialog& dlg) {
            // Row 0 differs from the stored style, so a write by the close box would show.
            static_cast<frmHyoujun&>(dlg).cmbWaku->setCurrentIndex(0);
            dlg.close();
        });
        runCommand(*w, Command::Hyoujun);
        QCOMPARE(doc.intBorderStyle, qint16(6));
    }

    // FileChk opens the file selection dialog over the index dialog; its
    // listing reaches the index only when the index dialog is confirmed.
    void indexFileListing_data()
    {
        QTest::addColumn<bool>("listingConfirmed");
        QTest::addColumn<bool>("indexConfirmed");
        QTest::addColumn<QString>("stored");
        // The fourth name starts a new line because CR LF follows every third one.
        QTest::newRow("both confirmed")
            << true << true << QStringLiteral("曲\r\n 1.WAV  2.WAV  3.WAV \r\n 4.WAV ");
        QTest::newRow("listing cancelled") << false << true << QStringLiteral("曲\r\n");
        QTest::newRow("index cancelled") << true << false << QStringLiteral("old");
    }
    void indexFileListing()
    {
        QFETCH(bool, listingConfirmed);
        QFETCH(bool, indexConfirmed);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        // Written out of order, so that the expected text also proves the sorting.
        for (const char* name : {"3.WAV", "1.WAV", "4.WAV", "2.WAV"})
            QVERIFY(test::writeAll(dir.filePath(QLatin1String(name)), "x"));
        const test::ScopedCurrentDir in(dir.path());
        QVERIFY(in.entered());
        doc.strIndex = QStringLiteral("old");

        QDialog* song = nullptr;
        // The click on cmdFiles runs the second queued step before it returns, so the two steps
        // are nested although they are queued one after the other. The mode can therefore be
        // checked right after the click, with the index dialog still open.
        modal.steps.enqueue([&](QDialog& dlg) {
            song = &dlg;
            static_cast<frmSong&>(dlg).txtSong->setPlainText(QStringLiteral("曲\n"));
            click(dlg, "cmdFiles");
            QCOMPARE(state.strFileMode, QStringLiteral("Fileﾁｪｯｸ"));
            QVERIFY(dlg.isVisible());
            click(dlg, indexConfirmed ? "cmdOK" : "cmdNG");
        });
        // The parent is compared with the pointer the first step stored, which is set by the time
        // this step runs.
        modal.steps.enqueue([&](QDialog& dlg) {
            QCOMPARE(dlg.parentWidget(), song);
            click(dlg, listingConfirmed ? "cmdOk" : "cmdNG");
        });
        runCommand(*w, Command::Index);
        QCOMPARE(modal.ran, QStringList({QStringLiteral("frmSong"), QStringLiteral("frmFilesel")}));
        QCOMPARE(doc.strIndex, stored);
    }
};

QTEST_MAIN(tst_TextStyleCommands)
#include "tst_TextStyleCommands.moc"
