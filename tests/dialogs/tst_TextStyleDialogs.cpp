/*
 * Checks the three dialogs that edit the text styles of a label: title, index and standard text.
 * Tests shared between them take a kind column, from which open() builds the dialog and styleOf()
 * gives pointers to the document fields it edits. A test fills the document, opens the dialog,
 * works its controls by name, presses a button and then looks at the document, the messages and
 * the recorded chooser calls. The dialogs read the document while they are constructed, so it must
 * be filled first. Document, run state and scripted answers are members shared by all tests, and
 * init() resets them before each data row.
 */
#include "dialogs/TextStyleSample.h"
#include "dialogs/frmHyoujun.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemColors.h"
#include "support/CancelDialog.h"
#include "support/TestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace tavori;

namespace {
// Serves as a data column, which is why it is declared as a metatype below. The switches over it
// have no default branch, so a compiler can warn when a new kind is not handled.
enum Kind
{
    Title,
    Index,
    Std
};

// A new label starts with this font too. The name is written with full-width letters and a
// full-width space, and it is compared exactly, so it must not be retyped in ASCII.
const QString kFallBack = QStringLiteral("ＭＳ Ｐゴシック");
const QString kFontMessage =
    QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。");

// The fields of one text style, so that a test can look at the one a dialog edits.
struct StyleRef
{
    // These point into the document given to styleOf(), so a read after OK yields the value just
    // written. They are valid only as long as that document exists.
    QString* font;
    qint16* size;
    qint16* bold;
    qint16* italic;
    qint32* color;
    // What the dialog writes for a ticked bold or italic box; a cleared box gives 0 in all three.
    qint16 on;
};

// Takes the document by reference, so it works equally on the shared one and on a copy that holds
// the expected result.
StyleRef styleOf(LabelDocument& d, Kind kind)
{
    switch (kind) {
    case Title:
        return {&d.strTitleFont,   &d.intTitleSize,  &d.intTitleBold,
                &d.intTitleItalic, &d.lngTitleColor, -1};
    case Index:
        return {&d.strIndexFont,   &d.intIndexSize,  &d.intIndexBold,
                &d.intIndexItalic, &d.lngIndexColor, 1};
    case Std:
        break;
    }
    return {&d.strStdFont, &d.intStdSize, &d.intStdBold, &d.intStdItalic, &d.lngStdColor, 1};
}
} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_TextStyleDialogs : public QObject
{
    Q_OBJECT

    LabelDocument doc;
    // The index dialog records here which listing was asked for, before it calls the file
    // selection.
    RunState state;
    ScriptedMessageBoxes messages;
    ScriptedCommonDialogBackend choosers;
    // Takes the place of the file selection dialog that the index dialog opens. Left empty, the
    // listing buttons open nothing.
    std::function<void(QPlainTextEdit&)> fileSelection;

    // The caller owns the dialog. On OK the dialog writes into the shared document, so pointers
    // from styleOf() see the result while the dialog still exists.
    std::unique_ptr<TextStyleDialog> open(Kind kind)
    {
        switch (kind) {
        case Title:
            return std::make_unique<frmTitle>(doc, messages, choosers);
        case Index:
            // The lambda captures this object and not the function itself, so the listing test may
            // set fileSelection at any time before the button is pressed.
            return std::make_unique<frmSong>(doc, state, messages, choosers,
                                             [this](QPlainTextEdit& t) {
                                                 // Calling an empty std::function throws, so the
                                                 // tests that set no file selection need this guard.
                                                 if (fileSelection)
                                                     fileSelection(t);
                                             });
        case Std:
            break;
        }
        return std::make_unique<frmHyoujun>(doc, messages, choosers);
    }

    // A missing control ends the whole run with its name. QVERIFY cannot be used here, because on
    // failure it returns without a value, and this function has to return a pointer.
    template <class T> static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    static QLineEdit* box(QWidget* w, const char* name) { return child<QLineEdit>(w, name); }
    // Goes through the button's own click(), which needs neither a visible window nor the focus,
    // so most tests never show the dialog.
    static void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }

private slots:
    void initTestCase() { test::initFonts(); }
    // Qt Test calls this before each test function and again before each data row. Answers left in
    // the chooser queue would otherwise be handed to the next test, and old messages would spoil
    // its counts.
    void init()
    {
        NewDocument(doc, state);
        messages = ScriptedMessageBoxes();
        choosers.calls.clear();
        choosers.responses.clear();
        fileSelection = nullptr;
    }

    // The values a new label gives its title, as the dialog shows them: 12 point bold, where the
    // index and the standard text start with 9 point plain.
    void newLabelTitle()
    {
        frmTitle dlg(doc, messages, choosers);
        QCOMPARE(dlg.objectName(), QStringLiteral("frmTitle"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("ﾀｲﾄﾙの設定"));
        QCOMPARE(dlg.txtTitle->toPlainText(), QString());
        QCOMPARE(dlg.txtFont->text(), kFallBack);
        QCOMPARE(dlg.txtSize->text(), QStringLiteral("12"));
        QVERIFY(dlg.chkBold->isChecked());
        QVERIFY(!dlg.chkItalic->isChecked());
        QVERIFY(dlg.optL->isChecked());
        QCOMPARE(dlg.txtTPos->text(), QStringLiteral("0"));
        QCOMPARE(dlg.lblSample->text(), QStringLiteral("Sample サンプル"));
        // The sample reports bold through its own property and through the QFont that Qt draws
        // with. Both are checked, since one could be set without the other.
        QVERIFY(dlg.lblSample->fontBold());
        QVERIFY(dlg.lblSample->font().bold());
        QCOMPARE(dlg.lblSample->fontSize(), 12.0f);
        QCOMPARE(dlg.lblSample->foreColor(), SystemColors::WindowText);
        QCOMPARE(dlg.lblSample->backColor(), qint32(0x00FFFFFF));
        QVERIFY(messages.shown.isEmpty());
    }

    void newLabelIndex()
    {
        // No file selection is passed, because this test presses neither of the listing buttons.
        frmSong dlg(doc, state, messages, choosers, nullptr);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("ｲﾝﾃﾞｯｸｽの設定 "));
        QCOMPARE(dlg.txtSong->toPlainText(), QString());
        QCOMPARE(dlg.txtSong->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(dlg.txtFont->text(), kFallBack);
        QCOMPARE(dlg.txtSize->text(), QStringLiteral("9"));
        QVERIFY(!dlg.chkBold->isChecked());
        QVERIFY(!dlg.chkItalic->isChecked());
        QVERIFY(dlg.optL->isChecked());
        QVERIFY(!dlg.chkFit->isChecked());
        QVERIFY(!dlg.lblSample->fontBold());
        QCOMPARE(dlg.lblSample->foreColor(), SystemColors::WindowText);
        // Only the title has a background colour of its own, white in a new label. The index
        // sample stands on the system's window colour instead.
        QCOMPARE(dlg.lblSample->backColor(), SystemColors::WindowBackground);
        QVERIFY(messages.shown.isEmpty());
    }

    // The tick box below the specified controls holds the fitting of the index.
    void indexFitTickBox_data()
    {
        QTest::addColumn<qint16>("stored");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<qint16>("written");
        QTest::newRow("off, ticked") << qint16(0) << true << qint16(1);
        QTest::newRow("on, cleared") << qint16(1) << false << qint16(0);
        QTest::newRow("on, left ticked") << qint16(1) << true << qint16(1);
    }
    void indexFitTickBox()
    {
        QFETCH(qint16, stored);
        QFETCH(bool, tick);
        QFETCH(qint16, written);
        // Has to be set before the dialog is constructed, because the box takes its state from the
        // document there.
        doc.intIndexFit = stored;
        frmSong dlg(doc, state, messages, choosers, nullptr);
        QCOMPARE(dlg.chkFit->text(), QStringLiteral("枠に収める"));
        QCOMPARE(dlg.chkFit->isChecked(), stored != 0);
        // The dialog is never shown here, so the positions have to be final once the constructor
        // is done. The box must lie below both the sample and the cancel button, and still inside
        // the dialog.
        QVERIFY(dlg.chkFit->geometry().top() >= dlg.lblSample->geometry().bottom());
        QVERIFY(dlg.chkFit->geometry().top() >= dlg.cmdNG->geometry().bottom());
        QVERIFY(dlg.rect().contains(dlg.chkFit->geometry()));
        dlg.chkFit->setChecked(tick);
        dlg.cmdOK->click();
        QCOMPARE(doc.intIndexFit, written);
    }

    void newLabelStandard()
    {
        frmHyoujun dlg(doc, messages, choosers);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("標準文字と枠線の設定"));
        QCOMPARE(dlg.txtFont->text(), kFallBack);
        QCOMPARE(dlg.txtSize->text(), QStringLiteral("9"));
        QVERIFY(!dlg.chkBold->isChecked());
        QVERIFY(!dlg.chkItalic->isChecked());
        QCOMPARE(dlg.cmbWaku->count(), 6);
        // This is the third entry, index 2, which corresponds to a stored style of 3: the document
        // counts the frame lines from 1.
        QCOMPARE(dlg.cmbWaku->currentText(), QStringLiteral("点線"));
        QCOMPARE(dlg.lblSample->foreColor(), SystemColors::WindowText);
        QVERIFY(dlg.cmdOK->isDefault());
        QVERIFY(messages.shown.isEmpty());
    }

    // Each control carries the name and caption of its design; a wrong one
    // breaks both the look and every test that finds controls by name.
    void captions_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("pairs");
        // Each pair is an object name and its caption. The same name can stand for different
        // things in different dialogs: Label1 is the title's own label here, but the font label in
        // the other two.
        QTest::newRow("title") << Title
                               << QStringList{
                                      "Label1=ﾀｲﾄﾙ:",     "cmdOK=了解",
                                      "cmdModify=字変更", "Label2=ﾌｫﾝﾄ:",
                                      "Label3=ｻｲｽﾞ:",     "cmdColor=表色変",
                                      "chkBold=ﾎﾞｰﾙﾄﾞ体", "chkItalic=ｲﾀﾘｯｸ体",
                                      "Label4=位置:",     "optL=左",
                                      "optC=中央",        "optR=右",
                                      "cmdBColor=裏色変", "Label5=文字位置調整（上からのmm）:",
                                      "cmdNG=取消"};
        QTest::newRow("index") << Index
                               << QStringList{
                                      "Label1=ﾌｫﾝﾄ:",     "Label2=ｻｲｽﾞ:",      "Label3=ｲﾝﾃﾞｯｸｽ:",
                                      "chkBold=ﾎﾞｰﾙﾄﾞ体", "chkItalic=ｲﾀﾘｯｸ体", "cmdOK=了解",
                                      "cmdModify=字変更", "cmdColor=色変更",   "cmdDirs=DirChk",
                                      "Label4=位置:",     "optL=左",           "optC=中央",
                                      "optR=右",          "cmdFiles=FileChk",  "cmdNG=取消"};
        QTest::newRow("standard") << Std
                                  << QStringList{
                                         "cmdOK=了解",       "Label1=ﾌｫﾝﾄ:", "chkBold=ﾎﾞｰﾙﾄﾞ体",
                                         "cmdModify=字変更", "Label2=ｻｲｽﾞ:", "chkItalic=ｲﾀﾘｯｸ体",
                                         "cmdColor=色変更",  "Label3=枠線:", "cmdNG=取消"};
    }
    void captions()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, pairs);
        const auto dlg = open(kind);
        for (const QString& pair : pairs) {
            // Only the first equals sign separates: section(0, 0) takes what is before it, and
            // section(1) all that follows, so a caption could itself contain one.
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            const QString caption = pair.section(QLatin1Char('='), 1);
            QWidget* w = dlg->findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            QString text;
            // Push buttons, check boxes and radio buttons all derive from QAbstractButton, so two
            // casts serve the controls listed. A control of another type leaves the text empty and
            // fails the comparison.
            if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            QCOMPARE(text, caption);
        }
        // These have no fixed caption to compare, so only their presence is checked.
        for (const char* name : {"txtFont", "txtSize", "lblSample"})
            QVERIFY2(dlg->findChild<QWidget*>(QLatin1String(name)), name);
        // Enter presses no button where the design names no default one.
        if (kind != Std) {
            // A QPushButton inside a QDialog is auto-default unless told otherwise, and Enter in a
            // line edit would then press one. Each button therefore needs the setting turned off.
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
        }
    }

    // A dialog opened from the keyboard takes typing into the text it edits.
    void firstFocus_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("focus");
        QTest::newRow("title") << Title << "txtTitle";
        QTest::newRow("index") << Index << "txtSong";
    }
    void firstFocus()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, focus);
        const auto dlg = open(kind);
        dlg->show();
        dlg->activateWindow();
        // Activation is granted by the window system some time after the request. Looking at the
        // focus before that could find none.
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        // Checked on its own because the next line dereferences the pointer.
        QVERIFY(dlg->focusWidget());
        QCOMPARE(dlg->focusWidget()->objectName(), focus);
    }

    // Enter presses the button that has the focus; once the focus has moved
    // on to a box, Enter there presses none.
    void enterOnFocusedButton_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("thenToBox");
        // Here -1 means that the dialog has to stay open. It cannot be confused with a real
        // result, as Rejected is 0 and Accepted is 1.
        QTest::addColumn<int>("result");
        QTest::newRow("title OK") << Title << "cmdOK" << false << int(QDialog::Accepted);
        QTest::newRow("index cancel") << Index << "cmdNG" << false << int(QDialog::Rejected);
        QTest::newRow("title cancel, then a box") << Title << "cmdNG" << true << -1;
        QTest::newRow("index OK, then a box") << Index << "cmdOK" << true << -1;
    }
    void enterOnFocusedButton()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, button);
        QFETCH(bool, thenToBox);
        QFETCH(int, result);
        // Both texts get the same start value, so the checks below need not know which of them the
        // dialog edits.
        doc.strTitle = doc.strIndex = QStringLiteral("before");
        const auto dlg = open(kind);
        dlg->show();
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        auto* text = dlg->findChild<QPlainTextEdit*>(kind == Title ? "txtTitle" : "txtSong");
        // Typed text makes the outcomes distinguishable: OK stores it, while cancel leaves
        // "before" in the document.
        text->setPlainText(QStringLiteral("typed"));
        QWidget* target = dlg->findChild<QPushButton*>(button);
        target->setFocus();
        if (thenToBox) {
            target = dlg->findChild<QLineEdit*>("txtFont");
            // The focus has already been on the button. If the button kept its claim on Enter
            // after losing the focus, the key press below would close the dialog.
            target->setFocus();
        }
        QTest::keyClick(target, Qt::Key_Return);
        if (result < 0) {
            // Visibility is what counts here. The result of a dialog that has not been closed is
            // 0, the same as Rejected, so it would prove nothing.
            QVERIFY(dlg->isVisible());
            QCOMPARE(doc.strTitle, QStringLiteral("before"));
            QCOMPARE(doc.strIndex, QStringLiteral("before"));
            return;
        }
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), result);
        const QString& stored = kind == Title ? doc.strTitle : doc.strIndex;
        QCOMPARE(stored, result == QDialog::Accepted ? "typed" : "before");
    }

    void titleOffset_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("stored");
        // Offsets outside 0 to 15 are moved to the nearer end and OK still goes through: 20
        // becomes 15 and -3 becomes 0. Text that is no number is treated differently, see
        // badNumber().
        QTest::newRow("above 15") << "20" << 15.0f;
        QTest::newRow("below 0") << "-3" << 0.0f;
        QTest::newRow("fraction") << "2.5" << 2.5f;
        // Full-width digits, point and minus sign count like their ASCII forms, so text typed
        // through a Japanese input method is accepted.
        QTest::newRow("full-width fraction") << "２．５" << 2.5f;
        QTest::newRow("full-width negative") << "－１" << 0.0f;
        QTest::newRow("15") << "15" << 15.0f;
        QTest::newRow("0") << "0" << 0.0f;
        // 1e60 is a valid number but lies beyond the largest float, about 3.4e38. It still has to
        // end at the upper limit of 15 and not be refused or stored as infinity.
        QTest::newRow("beyond a single") << "1e60" << 15.0f;
    }
    void titleOffset()
    {
        QFETCH(QString, text);
        QFETCH(float, stored);
        frmTitle dlg(doc, messages, choosers);
        dlg.txtTPos->setText(text);
        dlg.cmdOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(doc.sngTitlePos, stored);
    }

    void titleOffsetShown()
    {
        // 2.5 has an exact binary form, so the box can be compared with the plain text and shows
        // no stray digits.
        doc.sngTitlePos = 2.5f;
        frmTitle dlg(doc, messages, choosers);
        QCOMPARE(dlg.txtTPos->text(), QStringLiteral("2.5"));
    }

    void sizeRounding_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        // Halves go to the even neighbour: 10.5 lies between 10 and 11 and becomes 10, while 11.5
        // becomes 12. Plain rounding up would give 11 in the first case, so the two rows together
        // pin the rule down.
        QTest::newRow("title 10.5") << Title << "10.5" << 10;
        QTest::newRow("title 11.5") << Title << "11.5" << 12;
        QTest::newRow("title 12") << Title << "12" << 12;
        QTest::newRow("index 10.5") << Index << "10.5" << 10;
        QTest::newRow("standard 11.5") << Std << "11.5" << 12;
        QTest::newRow("title, full-width") << Title << "１２" << 12;
        QTest::newRow("index, full-width point") << Index << "１０．５" << 10;
    }
    void sizeRounding()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(int, stored);
        const auto dlg = open(kind);
        box(dlg.get(), "txtSize")->setText(text);
        click(dlg.get(), "cmdOK");
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(int(*styleOf(doc, kind).size), stored);
    }

    // The title stores -1 for a tick, the index and the standard text 1.
    void flagsStored_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("title") << Title;
        QTest::newRow("index") << Index;
        QTest::newRow("standard") << Std;
    }
    void flagsStored()
    {
        QFETCH(Kind, kind);
        // The pointers are taken once and read after both confirmations, as the fields stay where
        // they are in the shared document.
        const StyleRef s = styleOf(doc, kind);
        const auto dlg = open(kind);
        // Both boxes are set explicitly because the kinds start differently: bold is ticked for a
        // new title and cleared for the other two.
        child<QCheckBox>(dlg.get(), "chkBold")->setChecked(false);
        child<QCheckBox>(dlg.get(), "chkItalic")->setChecked(true);
        click(dlg.get(), "cmdOK");
        QCOMPARE(*s.bold, qint16(0));
        QCOMPARE(*s.italic, s.on);

        // A second dialog reads back what the first one stored. The flag has to be recognised by
        // the box as well as by the sample, whichever of the two values stands for a tick.
        const auto again = open(kind);
        QVERIFY(child<QCheckBox>(again.get(), "chkItalic")->isChecked());
        QVERIFY(again->lblSample->fontItalic());
        child<QCheckBox>(again.get(), "chkBold")->setChecked(true);
        click(again.get(), "cmdOK");
        QCOMPARE(*s.bold, s.on);
    }

    // The sample is bold for any non-zero flag; the title's check box is
    // ticked only for -1, the others' for any non-zero value.
    void storedBoldFlag_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("storedAfter");
        // With 1 stored, the box is clear although the sample is bold. Confirming without a change
        // then writes the state of the box, so the field goes from 1 to 0.
        QTest::newRow("title 1") << Title << 1 << false << 0;
        QTest::newRow("title -1") << Title << -1 << true << -1;
        // A flag is not carried through as it was: 2 ticks the box, and OK writes the 1 that this
        // dialog uses for a tick.
        QTest::newRow("index 2") << Index << 2 << true << 1;
        QTest::newRow("standard -1") << Std << -1 << true << 1;
    }
    void storedBoldFlag()
    {
        QFETCH(Kind, kind);
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(int, storedAfter);
        qint16* bold = styleOf(doc, kind).bold;
        *bold = qint16(stored);
        const auto dlg = open(kind);
        QCOMPARE(child<QCheckBox>(dlg.get(), "chkBold")->isChecked(), ticked);
        QVERIFY(dlg->lblSample->fontBold());
        click(dlg.get(), "cmdOK");
        QCOMPARE(int(*bold), storedAfter);
    }

    void alignment_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<QString>("selected"); // empty: none
        QTest::addColumn<QString>("choose");   // empty: leave as it is
        QTest::addColumn<int>("storedAfter");
        // 0 is left, 1 is centred and 2 is right. Any other number selects no button, and OK with
        // none selected stores 2, so 7 and -1 both turn into right-aligned.
        QTest::newRow("title out of range") << Title << 7 << ""
                                            << "" << 2;
        QTest::newRow("title negative") << Title << -1 << ""
                                        << "" << 2;
        QTest::newRow("index out of range") << Index << 3 << ""
                                            << "" << 2;
        QTest::newRow("title centred") << Title << 1 << "optC"
                                       << "" << 1;
        QTest::newRow("title right to left") << Title << 2 << "optR"
                                             << "optL" << 0;
        QTest::newRow("index right") << Index << 2 << "optR"
                                     << "" << 2;
        QTest::newRow("index left to centred") << Index << 0 << "optL"
                                               << "optC" << 1;
    }
    void alignment()
    {
        QFETCH(Kind, kind);
        QFETCH(int, storedBefore);
        QFETCH(QString, selected);
        QFETCH(QString, choose);
        QFETCH(int, storedAfter);
        // Refers to the field in the shared document, so the comparison at the end sees what OK
        // wrote.
        qint16& field = kind == Title ? doc.intTitleAlign : doc.intIndexAlign;
        field = qint16(storedBefore);
        const auto dlg = open(kind);
        // checkedButton() returns null when none is selected, which the next line turns into the
        // empty name used in the data.
        QAbstractButton* checked = dlg->grpAlign->checkedButton();
        QCOMPARE(checked ? checked->objectName() : QString(), selected);
        if (!choose.isEmpty()) {
            dlg->findChild<QRadioButton*>(choose)->click();
            QCOMPARE(dlg->grpAlign->checkedButton()->objectName(), choose);
            // Counts the ticked buttons to show that they exclude each other: selecting one has to
            // clear the one selected before.
            QCOMPARE(int(dlg->optL->isChecked()) + int(dlg->optC->isChecked()) +
                         int(dlg->optR->isChecked()),
                     1);
        }
        click(dlg.get(), "cmdOK");
        QCOMPARE(int(field), storedAfter);
    }

    // The document separates lines by CR LF and the text box by LF alone, so the text is converted
    // when it is shown and again when it is stored. A break that was already there must come back
    // as one CR LF, not with a second CR.
    void titleLinesStoredWithCrLf()
    {
        doc.strTitle = QStringLiteral("一行目\r\n二行目");
        frmTitle dlg(doc, messages, choosers);
        QCOMPARE(dlg.txtTitle->toPlainText(), QStringLiteral("一行目\n二行目"));
        dlg.txtTitle->setFocus();
        dlg.txtTitle->moveCursor(QTextCursor::End);
        // Return has to start a new line in this box and not press a button. Otherwise the dialog
        // would close before the 3 is typed.
        QTest::keyClick(dlg.txtTitle, Qt::Key_Return);
        QTest::keyClicks(dlg.txtTitle, QStringLiteral("3"));
        dlg.cmdOK->click();
        QCOMPARE(doc.strTitle, QStringLiteral("一行目\r\n二行目\r\n3"));
    }

    // A stored font that is not installed: the message once, the fall-back in
    // the sample, the font box and the document at once, even if the user
    // then cancels.
    void unavailableStoredFont_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("title") << Title;
        QTest::newRow("index") << Index;
        QTest::newRow("standard") << Std;
    }
    void unavailableStoredFont()
    {
        QFETCH(Kind, kind);
        const StyleRef s = styleOf(doc, kind);
        *s.font = QStringLiteral("No Such Font 7");
        *s.size = 14;
        // Copied after the unusable font and the size were set, so the copy differs from the
        // document only in the font replaced on the next line.
        LabelDocument expected = doc;
        *styleOf(expected, kind).font = kFallBack;

        const auto dlg = open(kind);
        // One missing font affects the sample, the box and the document, but the user is told just
        // once.
        QCOMPARE(messages.shown.size(), 1);
        const Message m = messages.shown.first();
        QCOMPARE(m.text, kFontMessage);
        QCOMPARE(m.title, QStringLiteral("Font Error"));
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(*s.font, kFallBack);
        QCOMPARE(box(dlg.get(), "txtFont")->text(), kFallBack);
        QCOMPARE(dlg->lblSample->fontName(), kFallBack);
        // The steps after the failing one still ran.
        QCOMPARE(box(dlg.get(), "txtSize")->text(), QStringLiteral("14"));
        QCOMPARE(dlg->lblSample->fontSize(), 14.0f);

        // Cancel does not bring the missing font back: the replacement was stored while the dialog
        // opened. Nothing else in the document may have changed.
        click(dlg.get(), "cmdNG");
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(doc == expected);
    }

    // A size the sample cannot take fails like a missing font, and every
    // failing step brings its own message.
    void unusableStoredSize_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("messageCount");
        // This font is one the sample accepts, so the size alone causes the message. The font is
        // replaced by the fall-back all the same.
        QTest::newRow("size 0") << "IPAMincho" << 0 << 1;
        QTest::newRow("size too large") << "IPAMincho" << 5000 << 1;
        // The font fails first and the size after it, so two messages appear, both with the same
        // text.
        QTest::newRow("font and size") << "No Such Font 7" << -2 << 2;
    }
    void unusableStoredSize()
    {
        QFETCH(QString, font);
        QFETCH(int, size);
        QFETCH(int, messageCount);
        doc.strIndexFont = font;
        doc.intIndexSize = qint16(size);
        frmSong dlg(doc, state, messages, choosers, nullptr);
        // QStringList(n, text) is a list of n equal strings, so this checks the number and the
        // wording of the messages at once.
        QCOMPARE(messages.texts(), QStringList(messageCount, kFontMessage));
        QCOMPARE(doc.strIndexFont, kFallBack);
        QCOMPARE(dlg.txtFont->text(), kFallBack);
        // Only the font is replaced. The box goes on showing the stored size, 0 or 5000 for
        // instance, so the user can see and correct it.
        QCOMPARE(dlg.txtSize->text(), QString::number(size));
        QCOMPARE(dlg.lblSample->fontName(), kFallBack);
    }

    void fontChooser_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("title") << Title;
        QTest::newRow("index") << Index;
        QTest::newRow("standard") << Std;
    }
    // Typed values do not touch the sample; a cancelled chooser brings the
    // sample in line with the boxes, and the size back in the chooser's form.
    void fontChooser()
    {
        QFETCH(Kind, kind);
        const auto dlg = open(kind);
        TextStyleSample* sample = dlg->lblSample;
        const float sizeBefore = sample->fontSize();
        box(dlg.get(), "txtFont")->setText(QStringLiteral("IPAMincho"));
        // Written with a superfluous decimal so that the later change to "12" shows that the box
        // was filled again, even after a cancel.
        box(dlg.get(), "txtSize")->setText(QStringLiteral("12.0"));
        child<QCheckBox>(dlg.get(), "chkItalic")->setChecked(true);
        // Editing the boxes alone leaves the sample as it was; it follows only once the font
        // command has run.
        QCOMPARE(sample->fontName(), kFallBack);
        QCOMPARE(sample->fontSize(), sizeBefore);
        QVERIFY(!sample->fontItalic());

        choosers.responses.enqueue(ScriptedCommonDialogBackend::cancel());
        click(dlg.get(), "cmdModify");
        QCOMPARE(choosers.calls.size(), 1);
        const auto& call = choosers.calls.first();
        QCOMPARE(call.action, int(CommonDialog::Font));
        QCOMPARE(call.Flags, 6);
        QVERIFY(!call.CancelError);
        // The chooser starts from what the boxes hold, not from the sample, which still shows the
        // fall-back font at this moment.
        QCOMPARE(call.FontName, QStringLiteral("IPAMincho"));
        QCOMPARE(call.FontSize, 12.0f);
        QCOMPARE(call.FontItalic, true);
        QCOMPARE(call.FontBold, child<QCheckBox>(dlg.get(), "chkBold")->isChecked());
        QCOMPARE(box(dlg.get(), "txtSize")->text(), QStringLiteral("12"));
        QCOMPARE(sample->fontName(), QStringLiteral("IPAMincho"));
        // A QFont keeps the family name it was asked for even when Qt draws with another font, so
        // the name by itself would not prove that the change took effect.
        QCOMPARE(test::drawnFamily(sample->font()),
                 test::drawnFamily(QFont(QStringLiteral("IPAMincho"))));
        QCOMPARE(sample->fontSize(), 12.0f);
        QVERIFY(sample->fontItalic());

        // A fractional size stays fractional in the box and the sample; OK rounds it.
        choosers.responses.enqueue(ScriptedCommonDialogBackend::chooseFont(
            QStringLiteral("IPAGothic"), 10.5f, true, false));
        click(dlg.get(), "cmdModify");
        QCOMPARE(box(dlg.get(), "txtFont")->text(), QStringLiteral("IPAGothic"));
        QCOMPARE(box(dlg.get(), "txtSize")->text(), QStringLiteral("10.5"));
        QVERIFY(child<QCheckBox>(dlg.get(), "chkBold")->isChecked());
        QVERIFY(!child<QCheckBox>(dlg.get(), "chkItalic")->isChecked());
        QCOMPARE(sample->fontSize(), 10.5f);
        // pointSizeF() is needed here, since a whole-number point size would lose the half.
        QCOMPARE(sample->font().pointSizeF(), 10.5);
        QVERIFY(sample->font().bold());
        click(dlg.get(), "cmdOK");
        const StyleRef s = styleOf(doc, kind);
        QCOMPARE(*s.font, QStringLiteral("IPAGothic"));
        // The box still said 10.5 at OK. The document holds whole points, and the half goes to the
        // even number 10.
        QCOMPARE(*s.size, qint16(10));
        QCOMPARE(*s.bold, s.on);
        QCOMPARE(*s.italic, qint16(0));
    }

    void colourChooser_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("background");
        QTest::newRow("title text") << Title << "cmdColor" << false;
        QTest::newRow("title background") << Title << "cmdBColor" << true;
        QTest::newRow("index text") << Index << "cmdColor" << false;
        QTest::newRow("standard text") << Std << "cmdColor" << false;
    }
    // A cancel keeps the colour, a system colour included; a chosen colour
    // reaches the sample and, on OK, the document.
    void colourChooser()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, button);
        QFETCH(bool, background);
        // The background colour exists only for the title and is not part of StyleRef, so it is
        // picked here by hand.
        qint32& field = background ? doc.lngTitleBackColor : *styleOf(doc, kind).color;
        field = SystemColors::WindowText;
        const auto dlg = open(kind);
        // Reads the sample anew at each call, so the same lambda serves before and after a choice.
        const auto sampleColour = [&] {
            return background ? dlg->lblSample->backColor() : dlg->lblSample->foreColor();
        };

        choosers.responses.enqueue(ScriptedCommonDialogBackend::cancel());
        dlg->findChild<QPushButton*>(button)->click();
        QCOMPARE(choosers.calls.size(), 1);
        QCOMPARE(choosers.calls[0].action, int(CommonDialog::Color));
        QCOMPARE(choosers.calls[0].Flags, 5);
        // The system colour is handed over as it is stored, not resolved to red, green and blue
        // first.
        QCOMPARE(choosers.calls[0].ColorValue, SystemColors::WindowText);
        QCOMPARE(sampleColour(), SystemColors::WindowText);

        choosers.responses.enqueue(ScriptedCommonDialogBackend::chooseColor(0x00336699));
        dlg->findChild<QPushButton*>(button)->click();
        QCOMPARE(sampleColour(), qint32(0x00336699));
        // The lowest byte of the stored number is red: 0x00336699 is red 0x99, green 0x66 and blue
        // 0x33. Reading it the way HTML colours are written would swap red and blue.
        const QColor shown =
            dlg->lblSample->palette().color(background ? QPalette::Window : QPalette::WindowText);
        QCOMPARE(shown, QColor(0x99, 0x66, 0x33));
        QCOMPARE(field, SystemColors::WindowText); // nothing written before OK

        // The next chooser starts from the colour now shown.
        choosers.responses.enqueue(ScriptedCommonDialogBackend::cancel());
        dlg->findChild<QPushButton*>(button)->click();
        // Calls are counted from 0, so this is the third chooser, after the first cancel and the
        // choice.
        QCOMPARE(choosers.calls[2].ColorValue, qint32(0x00336699));
        click(dlg.get(), "cmdOK");
        QCOMPARE(field, qint32(0x00336699));
    }

    void cancelAndCloseBoxWriteNothing_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("title 取消") << Title << false;
        QTest::newRow("index close box") << Index << true;
        QTest::newRow("standard 取消") << Std << false;
    }
    void cancelAndCloseBoxWriteNothing()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, closeBox);
        // A copy of the whole document, so a write to any field it compares would show, not only
        // to the ones edited below.
        const LabelDocument before = doc;
        const auto dlg = open(kind);
        dlg->show();
        box(dlg.get(), "txtFont")->setText(QStringLiteral("IPAMincho"));
        box(dlg.get(), "txtSize")->setText(QStringLiteral("30"));
        child<QCheckBox>(dlg.get(), "chkItalic")->setChecked(true);
        // The colour has to come from the chooser, as there is no box to type it in. With it,
        // every kind of edit has been made before the dialog is cancelled.
        choosers.responses.enqueue(ScriptedCommonDialogBackend::chooseColor(0x000000FF));
        click(dlg.get(), "cmdColor");
        test::cancelDialog(*dlg, closeBox);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QVERIFY(doc == before);
    }

    // The listing lives in the box only until the index dialog is confirmed.
    void listing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("FileChk then 取消") << "cmdFiles"
                                           << "Fileﾁｪｯｸ" << false;
        QTest::newRow("FileChk then 了解") << "cmdFiles"
                                           << "Fileﾁｪｯｸ" << true;
        QTest::newRow("DirChk then 了解") << "cmdDirs"
                                          << "Dirﾁｪｯｸ" << true;
    }
    void listing()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(bool, confirm);
        doc.strIndex = QStringLiteral("1. Intro");
        QString modeSeen;
        int calls = 0;
        // Stays null until the replacement runs, so the comparison further down also fails if the
        // button never called it.
        frmSong* dlgSeen = nullptr;
        fileSelection = [&](QPlainTextEdit& target) {
            ++calls;
            // Read during the call, because the mode must already be set when the file selection
            // opens. Checking it only afterwards would miss an assignment made too late.
            modeSeen = state.strFileMode;
            // A failing QCOMPARE inside a lambda leaves only the lambda. The failure is still
            // recorded, but the test function runs on.
            QCOMPARE(target.objectName(), QStringLiteral("txtSong"));
            // The box has to sit directly in the dialog, because the file selection is handed only
            // the box and its parent is how the dialog is reached from there.
            dlgSeen = qobject_cast<frmSong*>(target.parentWidget());
            // what the file selection dialog does on 了解 in its listing modes
            target.setPlainText(target.toPlainText() + QStringLiteral(" 1.WAV  2.WAV  3.WAV \n"));
        };
        const auto dlg = open(Index);
        dlg->findChild<QPushButton*>(button)->click();
        QCOMPARE(calls, 1);
        QCOMPARE(modeSeen, mode);
        QCOMPARE(state.strFileMode, mode);
        QCOMPARE(dlgSeen, dlg.get());
        // The listing was appended to the box alone. The document may not change before OK, even
        // though the selection itself is finished.
        QCOMPARE(doc.strIndex, QStringLiteral("1. Intro"));
        QVERIFY(dlg->result() != QDialog::Accepted);
        click(dlg.get(), confirm ? "cmdOK" : "cmdNG");
        // On OK the line feed at the end of the listing becomes CR LF, as with the title; the
        // spaces between the names are kept.
        QCOMPARE(doc.strIndex, confirm ? QStringLiteral("1. Intro 1.WAV  2.WAV  3.WAV \r\n")
                                       : QStringLiteral("1. Intro"));
    }

    void frameLineList_data()
    {
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("choose"); // -1: leave as it is
        QTest::addColumn<int>("storedAfter");
        // The stored style is the list index plus 1, so 3 shows entry 2 and comes back as 3.
        QTest::newRow("dotted kept") << 3 << 2 << -1 << 3;
        QTest::newRow("choose none style") << 3 << 2 << 5 << 6;
        QTest::newRow("choose solid") << 6 << 5 << 0 << 1;
        // No entry is selected for a number outside 1 to 6. The index is then -1, and adding 1
        // makes OK store 0, which is why a stored 9 ends as 0 too.
        QTest::newRow("out of range selects nothing") << 0 << -1 << -1 << 0;
        QTest::newRow("above range") << 9 << -1 << -1 << 0;
    }
    void frameLineList()
    {
        QFETCH(int, storedBefore);
        QFETCH(int, shown);
        QFETCH(int, choose);
        QFETCH(int, storedAfter);
        doc.intBorderStyle = qint16(storedBefore);
        frmHyoujun dlg(doc, messages, choosers);
        QCOMPARE(dlg.cmbWaku->currentIndex(), shown);
        QVERIFY(!dlg.cmbWaku->isEditable());
        if (choose >= 0)
            dlg.cmbWaku->setCurrentIndex(choose);
        dlg.cmdOK->click();
        QCOMPARE(int(doc.intBorderStyle), storedAfter);
    }

    void standardTwiceKeepsSixEntries()
    {
        // The order matters as much as the names, because a label stores only the position. A
        // changed order would give existing labels another frame line.
        const QStringList entries{"実線", "鎖線", "点線", "一点鎖線", "二点鎖線", "透明"};
        // Opens the dialog twice in a row, as entries that were added to a shared list would
        // number twelve the second time.
        for (int i = 0; i < 2; ++i) {
            frmHyoujun dlg(doc, messages, choosers);
            QStringList items;
            for (int k = 0; k < dlg.cmbWaku->count(); ++k)
                items << dlg.cmbWaku->itemText(k);
            QCOMPARE(items, entries);
            dlg.cmdOK->click();
        }
    }

    // Enter runs OK in the standard text dialog and nowhere else.
    void enterKey_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("standard font box") << Std << "txtFont" << true;
        QTest::newRow("standard size box") << Std << "txtSize" << true;
        QTest::newRow("title font box") << Title << "txtFont" << false;
        QTest::newRow("title offset box") << Title << "txtTPos" << false;
        QTest::newRow("index size box") << Index << "txtSize" << false;
    }
    void enterKey()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, focus);
        QFETCH(bool, accepted);
        const auto dlg = open(kind);
        dlg->show();
        // Waiting until the window is exposed is enough here, since keyClick() delivers the key to
        // the given box itself and does not depend on the active window.
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QLineEdit* target = dlg->findChild<QLineEdit*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(dlg->result() == QDialog::Accepted, accepted);
        // Checked besides the result, because a dialog still open and one that was cancelled both
        // give 0.
        QCOMPARE(dlg->isVisible(), !accepted);
    }

    // Text that is no number, or no size a font can take, keeps the dialog
    // open with a message naming the box, and the document as it was.
    void badNumber_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("named");
        QTest::newRow("title size letters, OK") << Title << "txtSize"
                                                << "abc"
                                                << "cmdOK"
                                                << "ｻｲｽﾞ";
        QTest::newRow("title size empty, OK") << Title << "txtSize"
                                              << ""
                                              << "cmdOK"
                                              << "ｻｲｽﾞ";
        // A comma is not taken for a decimal point. The text is refused as a whole and not read as
        // 2 or 25.
        QTest::newRow("title offset letters, OK") << Title << "txtTPos"
                                                  << "2,5"
                                                  << "cmdOK"
                                                  << "文字位置調整（上からのmm）";
        // The document keeps sizes in 16 bits, up to 32767. 40000 has to be refused, since it
        // would wrap round to a negative size.
        QTest::newRow("index size beyond int16, OK") << Index << "txtSize"
                                                     << "40000"
                                                     << "cmdOK"
                                                     << "ｻｲｽﾞ";
        QTest::newRow("standard size zero, OK") << Std << "txtSize"
                                                << "0"
                                                << "cmdOK"
                                                << "ｻｲｽﾞ";
        // The font command reads the size too, in order to set up the chooser, so it makes the
        // same check as OK.
        QTest::newRow("title size letters, font command") << Title << "txtSize"
                                                          << "12pt"
                                                          << "cmdModify"
                                                          << "ｻｲｽﾞ";
        QTest::newRow("standard size negative, font command") << Std << "txtSize"
                                                              << "-4"
                                                              << "cmdModify"
                                                              << "ｻｲｽﾞ";
    }
    void badNumber()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, named);
        const LabelDocument before = doc;
        const auto dlg = open(kind);
        dlg->show();
        QLineEdit* bad = dlg->findChild<QLineEdit*>(boxName);
        bad->setText(text);
        // A valid change next to the bad number shows that nothing is stored in part: the font
        // must not reach the document when the size is refused.
        box(dlg.get(), "txtFont")->setText(QStringLiteral("IPAMincho"));
        const float sampleSize = dlg->lblSample->fontSize();
        dlg->findChild<QPushButton*>(button)->click();

        QCOMPARE(messages.shown.size(), 1);
        const QString message = messages.shown.first().text;
        // The message opens with the caption of the box, so the user can tell which one is meant;
        // the title dialog has two boxes for numbers.
        QVERIFY2(message.startsWith(named + QStringLiteral(":")), qPrintable(message));
        // An empty box is said to be empty rather than 「」 no number.
        QVERIFY2(message.contains(text.isEmpty()
                                      ? QStringLiteral("数値が入っていません。")
                                      : QStringLiteral("「") + text + QStringLiteral("」")),
                 qPrintable(message));
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->result() != QDialog::Accepted);
        // The number is checked before the chooser opens, so the user does not pick a font that
        // would then be thrown away.
        QVERIFY(choosers.calls.isEmpty());
        QVERIFY(doc == before);
        QCOMPARE(dlg->lblSample->fontSize(), sampleSize);
        // The text stays as typed, so that the user can correct it.
        QCOMPARE(bad->text(), text);

        // Corrected, the same button goes through.
        bad->setText(QStringLiteral("11"));
        // 11 is valid for the sizes and for the offset alike, so one value serves all rows.
        dlg->findChild<QPushButton*>(button)->click();
        // Still the one message from the first attempt: the corrected value must not cause
        // another.
        QCOMPARE(messages.shown.size(), 1);
        if (button == QLatin1String("cmdOK"))
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        else
            QCOMPARE(choosers.calls.size(), 1);
    }
};

// The include below supplies the meta-object code that Q_OBJECT needs when the class is declared
// in a source file and not in a header.
QTEST_MAIN(tst_TextStyleDialogs)
#include "tst_TextStyleDialogs.moc"
