#include "dialogs/frmRear.h"
#include "platform/ModalRunner.h"
#include "support/CancelDialog.h"
#include "support/LabelFixtures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tavori;
using test::newLabel;

class tst_frmRear : public QObject
{
    Q_OBJECT
private slots:
    void newLabelOpensWithOneSeal();
    void confirmStoresTitleAndCount_data();
    void confirmStoresTitleAndCount();
    void enterInTitleBoxConfirms();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void storedCountOutsideList_data();
    void storedCountOutsideList();
};

void tst_frmRear::newLabelOpensWithOneSeal()
{
    LabelDocument doc = newLabel();
    frmRear dlg(doc);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("背表紙の設定"));
    auto* txtRear = dlg.findChild<QLineEdit*>("txtRear");
    auto* cmbSeal = dlg.findChild<QComboBox*>("cmbSeal");
    QVERIFY(txtRear && cmbSeal);
    QCOMPARE(txtRear->text(), QString());
    QVERIFY(!cmbSeal->isEditable());
    QStringList entries;
    for (int i = 0; i < cmbSeal->count(); ++i)
        entries << cmbSeal->itemText(i);
    QCOMPARE(entries, (QStringList{"無し", "１枚", "２枚"}));
    QCOMPARE(cmbSeal->currentText(), QStringLiteral("１枚"));
    QVERIFY(dlg.findChild<QPushButton*>("cmdOK")->isDefault());
}

void tst_frmRear::confirmStoresTitleAndCount_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << "無し" << 0;
    QTest::newRow("one") << "１枚" << 1;
    QTest::newRow("two") << "２枚" << 2;
}

void tst_frmRear::confirmStoresTitleAndCount()
{
    QFETCH(QString, entry);
    QFETCH(int, count);
    LabelDocument doc = newLabel();
    doc.strRear = QStringLiteral("old");
    doc.intSealCount = 1;
    const LabelDocument before = doc;
    frmRear dlg(doc);
    auto* cmbSeal = dlg.findChild<QComboBox*>("cmbSeal");
    cmbSeal->setCurrentIndex(cmbSeal->findText(entry));
    dlg.findChild<QLineEdit*>("txtRear")->setText(QStringLiteral("ベスト・盤"));
    QCOMPARE(doc, before); // nothing is written before OK
    dlg.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(doc.intSealCount), count);
    QCOMPARE(doc.strRear, QStringLiteral("ベスト・盤"));
    doc.intSealCount = before.intSealCount;
    doc.strRear = before.strRear;
    QCOMPARE(doc, before); // and no other field
}

void tst_frmRear::enterInTitleBoxConfirms()
{
    LabelDocument doc = newLabel();
    frmRear dlg(doc);
    ScriptedModalRunner runner;
    runner.steps.enqueue([](QDialog& d) {
        auto* txtRear = d.findChild<QLineEdit*>("txtRear");
        txtRear->setFocus();
        QTest::keyClicks(txtRear, QStringLiteral("Spine"));
        QTest::keyClick(txtRear, Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(runner.runModal(dlg), int(QDialog::Accepted));
    QCOMPARE(doc.strRear, QStringLiteral("Spine"));
    // Pasted line breaks are not stored: the spine holds one line.
    frmRear again(doc);
    auto* txtRear = again.findChild<QLineEdit*>("txtRear");
    txtRear->clear();
    txtRear->insert(QStringLiteral("a\r\nb\nc\rd"));
    again.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(doc.strRear, QStringLiteral("a b c d"));
}

void tst_frmRear::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("取消") << false;
    QTest::newRow("close box") << true;
}

void tst_frmRear::cancelWritesNothing()
{
    QFETCH(bool, closeBox);
    LabelDocument doc = newLabel();
    doc.strRear = QStringLiteral("kept");
    const LabelDocument before = doc;
    frmRear dlg(doc);
    ScriptedModalRunner runner;
    runner.steps.enqueue([closeBox](QDialog& d) {
        d.findChild<QLineEdit*>("txtRear")->setText(QStringLiteral("changed"));
        d.findChild<QComboBox*>("cmbSeal")->setCurrentIndex(2);
        test::cancelDialog(d, closeBox);
    });
    QCOMPARE(runner.runModal(dlg), int(QDialog::Rejected));
    QCOMPARE(doc, before);
}

void tst_frmRear::storedCountOutsideList_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
    QTest::newRow("32767") << 32767;
}

void tst_frmRear::storedCountOutsideList()
{
    QFETCH(int, stored);
    LabelDocument doc = newLabel();
    doc.intSealCount = qint16(stored);
    {
        frmRear dlg(doc);
        auto* cmbSeal = dlg.findChild<QComboBox*>("cmbSeal");
        QCOMPARE(cmbSeal->currentIndex(), -1);
        QCOMPARE(cmbSeal->count(), 3);
        dlg.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(int(doc.intSealCount), stored); // no choice keeps the stored count
    }
    frmRear dlg(doc);
    dlg.findChild<QComboBox*>("cmbSeal")->setCurrentIndex(0);
    dlg.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(int(doc.intSealCount), 0);
}

QTEST_MAIN(tst_frmRear)
#include "tst_frmRear.moc"
