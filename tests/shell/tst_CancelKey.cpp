/*
 * Opens the program's dialogs, sends them Escape and checks that they stay open with their
 * contents intact. A data-driven test makes nine forms by name through the shared ProgramForms and
 * also checks that closing still cancels. Two further tests fill in forms first and compare the
 * values after the key. initTestCase prepares the document, the state and an empty database that
 * the forms are then built on.
 */
#include "dialogs/frmCalibrate.h"
#include "dialogs/frmDataBase.h"
#include "dialogs/frmHyoujun.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmMusic.h"
#include "dialogs/frmRear.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "document/NewDocument.h"
#include "document/database/LabelDatabase.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "shell/frmFilesel.h"
#include "support/MusicFixtures.h"
#include "support/ProgramForms.h"
#include "support/TemporaryCurrentDir.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace tavori;

// The program's forms have no cancel key: Escape, which Japanese users press
// to undo an input method's conversion, never throws away what was typed. The
// close box still cancels.
class tst_CancelKey : public QObject
{
    Q_OBJECT

    test::ProgramForms m_forms;
    // Optional so that the directory is made in initTestCase and not when the test object is
    // constructed. It is declared after m_forms and therefore destroyed before it.
    std::optional<test::TemporaryCurrentDir> m_dir;

private slots:
    void initTestCase()
    {
        test::initFonts();
        NewDocument(m_forms.doc, m_forms.state);
        m_forms.state.strCrLf = QStringLiteral("\r\n");
        m_forms.state.strFileMode = QStringLiteral("読込");
        // Comes before createEmpty, so the temporary directory is already in place when the
        // database file is made.
        m_dir.emplace();
        LabelDatabase::createEmpty(LabelDatabase::fileName());
    }

    void escapeDoesNothing_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"frmTitle", "frmSong", "frmHyoujun", "frmRear", "frmLayout",
                                 "frmFilesel", "frmMusic", "frmCalibrate", "frmDataBase"})
            QTest::newRow(name) << name;
    }
    void escapeDoesNothing()
    {
        QFETCH(QString, name);
        const std::unique_ptr<QDialog> dlg = m_forms.make(name);
        dlg->show();
        // The window must be on screen before keys are sent, as focus and key delivery depend on
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        // A dialog may have no focus widget; the key then goes to the dialog itself.
        QWidget* focused = dlg->focusWidget() ? dlg->focusWidget() : dlg.get();
        QTest::keyClick(focused, Qt::Key_Escape);
        // The focused field may consume the first Escape. This one goes straight to the dialog,
        // where QDialog would by default reject and close.
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QVERIFY(dlg->isVisible());
        // QDialog::Rejected is also 0, so this alone cannot tell an untouched dialog from a
        // cancelled one; the visibility check above does that.
        QCOMPARE(dlg->result(), 0);

        // The close box still cancels.
        dlg->close();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
    }

    // A pasted track list survives Escape and goes into the label with 了解.
    void pastedTrackListSurvives()
    {
        // The form works on a copy, so nothing done here can reach the document shared with the
        // other tests.
        LabelDocument doc = m_forms.doc;
        frmSong dlg(doc, m_forms.state, m_forms.messages, m_forms.choosers, [](QPlainTextEdit&) {});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.txtSong->setPlainText(QStringLiteral("1. 朝\n2. 昼"));
        QTest::keyClick(dlg.txtSong, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.txtSong->toPlainText(), QStringLiteral("1. 朝\n2. 昼"));
    }
    // What the forms beyond the original ones hold survives Escape as well:
    // the tracks read from music, typed print offsets, a typed search.
    void readAndTypedValuesSurvive()
    {
        const test::Tags tags{{"TITLE", "はじまり"}, {"TRACKNUMBER", "1"}};
        QVERIFY(test::writeWav(m_dir->filePath("1.wav"), 61, tags));
        frmMusic music(m_forms.music);
        music.readSources({m_dir->filePath("1.wav")});
        // Makes sure there is a track to lose; otherwise the same check after the loop would prove
        // nothing about Escape.
        QCOMPARE(music.trackList().tracks.size(), 1);
        frmCalibrate calibrate(m_forms.messages, QStringLiteral("office"),
                               [](const PrinterCalibration&) {});
        calibrate.txtOffsetX->setText(QStringLiteral("1.5"));
        frmDataBase database(m_forms.doc, m_forms.messages, [] {});
        auto* search = database.findChild<QLineEdit*>("Text2");
        search->setText(QStringLiteral("夏"));
        // The list type is spelled out because the three pointers have different classes, from
        // which no common element type could be deduced.
        for (QDialog* dlg : std::initializer_list<QDialog*>{&music, &calibrate, &database}) {
            dlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
            QWidget* focused = dlg->focusWidget() ? dlg->focusWidget() : dlg;
            QTest::keyClick(focused, Qt::Key_Escape);
            QVERIFY2(dlg->isVisible(), qPrintable(dlg->objectName()));
        }
        // Compared after the loop, since a form that stays visible could still have cleared its
        // contents on Escape.
        QCOMPARE(music.trackList().tracks.size(), 1);
        QCOMPARE(calibrate.txtOffsetX->text(), QStringLiteral("1.5"));
        QCOMPARE(search->text(), QStringLiteral("夏"));
    }
};

QTEST_MAIN(tst_CancelKey)
#include "tst_CancelKey.moc"
