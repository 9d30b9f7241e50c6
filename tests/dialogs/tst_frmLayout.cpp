/*
 * Checks how frmLayout turns the layout number of a label into one of three radio buttons and
 * back. Each test builds the dialog over its own LabelDocument and looks at the document
 * afterwards: OK writes the choice, cancelling leaves the old number. Two of the tests queue a
 * step before runModal, and that step acts on the dialog as a user would. The slots ending in
 * _data supply the rows that Qt Test feeds to the slot of the same name.
 */
#include "dialogs/frmLayout.h"
#include "platform/ModalRunner.h"
#include "support/CancelDialog.h"
#include "support/LabelFixtures.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tavori;
using test::newLabel;

class tst_frmLayout : public QObject
{
    Q_OBJECT
private slots:
    void loadSelectsStoredLayout_data();
    void loadSelectsStoredLayout();
    void confirmStoresChoice_data();
    void confirmStoresChoice();
    void cancelKeepsLayout_data();
    void cancelKeepsLayout();
};

namespace {

// Finds the button by object name, so n = 2 looks for optlay2. The result is null for a number
// without a button; the callers here stay within 1 to 3.
QRadioButton* option(QDialog& d, int n)
{
    return d.findChild<QRadioButton*>(QStringLiteral("optlay%1").arg(n));
}

// The number of the selected option, 0 for none.
int selected(QDialog& d)
{
    // The loop goes on after the first hit, because stopping there would hide a second checked
    // button. With 1 and 3 both checked, found is 1 when n reaches 3 and the result is -1.
    int found = 0;
    for (int n = 1; n <= 3; ++n) {
        if (option(d, n)->isChecked()) {
            if (found)
                return -1; // more than one: the group is broken
            found = n;
        }
    }
    return found;
}
} // namespace

void tst_frmLayout::loadSelectsStoredLayout_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("option");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 3;
    // 0, 4 and -1 lie outside 1 to 3, so no button may be selected, and the number must still
    // survive OK unchanged.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("4") << 4 << 0;
    QTest::newRow("-1") << -1 << 0;
}

void tst_frmLayout::loadSelectsStoredLayout()
{
    QFETCH(int, stored);
    // This local hides the helper function option() for the rest of the body; the buttons are
    // reached through selected() instead.
    QFETCH(int, option);
    LabelDocument doc = newLabel();
    doc.intLayout = qint16(stored);
    frmLayout dlg(doc);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("ﾚｲｱｳﾄの設定"));
    QCOMPARE(selected(dlg), option);
    // Confirming without a choice keeps whatever was stored.
    dlg.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(int(doc.intLayout), stored);
}

void tst_frmLayout::confirmStoresChoice_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("choice");
    QTest::newRow("new label, third") << 1 << 3;
    QTest::newRow("3 to 2") << 3 << 2;
    // Starts with nothing selected, since 7 has no button.
    QTest::newRow("out of range to 1") << 7 << 1;
}

void tst_frmLayout::confirmStoresChoice()
{
    QFETCH(int, stored);
    QFETCH(int, choice);
    LabelDocument doc = newLabel();
    doc.intLayout = qint16(stored);
    const LabelDocument before = doc;
    frmLayout dlg(doc);
    ScriptedModalRunner runner;
    // A failing QCOMPARE in here returns from the lambda only, so the checks after runModal still
    // run.
    runner.steps.enqueue([choice](QDialog& d) {
        QTest::mouseClick(option(d, choice), Qt::LeftButton);
        QCOMPARE(selected(d), choice); // one group: the earlier option is off
        // Return goes to the radio button and not to OK, so the dialog is accepted only if the key
        // reaches its default button.
        QTest::keyClick(option(d, choice), Qt::Key_Return);
    });
    QCOMPARE(runner.runModal(dlg), int(QDialog::Accepted));
    QCOMPARE(int(doc.intLayout), choice);
    // With the one expected difference put back, comparing whole documents shows that no other
    // field was touched.
    doc.intLayout = before.intLayout;
    QCOMPARE(doc, before);
}

void tst_frmLayout::cancelKeepsLayout_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("取消") << false;
    QTest::newRow("close box") << true;
}

void tst_frmLayout::cancelKeepsLayout()
{
    QFETCH(bool, closeBox);
    LabelDocument doc = newLabel();
    frmLayout dlg(doc);
    ScriptedModalRunner runner;
    runner.steps.enqueue([closeBox](QDialog& d) {
        // Moves the choice away from the stored 1 first; otherwise a cancel that wrongly saved
        // could not be noticed.
        option(d, 3)->click();
        test::cancelDialog(d, closeBox);
    });
    QCOMPARE(runner.runModal(dlg), int(QDialog::Rejected));
    QCOMPARE(int(doc.intLayout), 1);
}

QTEST_MAIN(tst_frmLayout)
#include "tst_frmLayout.moc"
