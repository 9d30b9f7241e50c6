#include "dialogs/frmSheetProduct.h"
#include "platform/MessageBoxes.h"
#include "render/SheetCatalogue.h"
#include "render/UserSheetProducts.h"
#include "support/PrivateSettings.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {

void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}
} // namespace

class tst_frmSheetProduct : public QObject
{
    Q_OBJECT
    test::PrivateSettings m_config;

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_config.isValid());
    }

    void init() { m_config.clear(); }

    // A product typed in (full-width digits too) is kept, found in the
    // catalogue by its name, with its labels where the boxes put them; a card
    // sheet on Letter paper likewise.
    void keepsWhatWasTyped()
    {
        ScriptedMessageBoxes messages;
        {
            frmSheetProduct d(messages);
            d.txtName->setText(QStringLiteral("手持ちの２面"));
            d.txtOuter->setText(QStringLiteral("１１６"));
            d.txtInner->setText(QStringLiteral("40.5"));
            d.txtTop->setText(QStringLiteral("20"));
            d.txtStepY->setText(QStringLiteral("140"));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.keptName(), QStringLiteral("手持ちの２面"));
        }
        {
            frmSheetProduct d(messages);
            d.txtName->setText(QStringLiteral("表面 2枚"));
            choose(d.cmbPaper, 1);
            QCOMPARE(d.txtPaperWidth->text(), QStringLiteral("215.9"));
            d.optCard->setChecked(true);
            d.txtWidth->setText(QStringLiteral("121"));
            d.txtHeight->setText(QStringLiteral("121"));
            d.txtLeft->setText(QStringLiteral("47.45"));
            d.txtTop->setText(QStringLiteral("15"));
            d.txtStepY->setText(QStringLiteral("125"));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
        }
        const SheetCatalogue catalogue = SheetCatalogue::load(QString());
        const std::optional<SheetProduct> disc =
            catalogue.find(QStringLiteral("ユーザー 手持ちの２面"));
        QVERIFY(disc);
        QCOMPARE(disc->outerDiameter, 116.0);
        QCOMPARE(disc->innerDiameter, 40.5);
        QCOMPARE(disc->positions(),
                 (QList<QPointF>{{(210 - 117) / 2.0, 20}, {(210 - 117) / 2.0, 160}}));
        const std::optional<SheetProduct> card =
            catalogue.find(QStringLiteral("ユーザー 表面 2枚"));
        QVERIFY(card);
        QCOMPARE(card->cardKind(), CardKind::Front);
        QCOMPARE(card->paper, QSizeF(215.9, 279.4));
        QCOMPARE(card->positions(), (QList<QPointF>{{47.45, 15}, {47.45, 140}}));
    }

    // A bad box gets its message in the words of the other settings dialogs,
    // holds the cursor, and nothing is kept.
    void refusesBadInput_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "txtName"
                                 << "  "
                                 << "名前: 名前を入れてください。";
        QTest::newRow("letters") << "txtOuter"
                                 << "abc"
                                 << "外径: 「abc」は数値ではありません。";
        QTest::newRow("empty") << "txtPaperWidth"
                               << ""
                               << "用紙の幅: 数値が入っていません。";
        QTest::newRow("disc too large")
            << "txtOuter"
            << "121"
            << "外径: 「121」は範囲外です。20から120までの数値を入れてください。";
        QTest::newRow("hole wider than the disc") << "txtInner"
                                                  << "118"
                                                  << "内径: 「118」は外径より小さくしてください。";
        QTest::newRow("too fine")
            << "txtTop"
            << "21.125"
            << "上端: 「21.125」は細かすぎます。小数点以下2桁までで入れてください。";
        QTest::newRow("half a row") << "txtRows"
                                    << "1.5"
                                    << "行数: 「1.5」は細かすぎます。整数で入れてください。";
        QTest::newRow("labels overlap")
            << "txtStepY"
            << "100"
            << "縦の間隔: 「100」ではラベルが重なります。117 mm 以上にしてください。";
        QTest::newRow("off the paper")
            << "txtTop"
            << "50"
            << "上端: ラベルが用紙からはみ出します。位置と間隔、列数と行数を確かめてください。";
    }
    void refusesBadInput()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedMessageBoxes messages;
        frmSheetProduct d(messages);
        d.txtName->setText(QStringLiteral("試し"));
        QLineEdit* bad = d.findChild<QLineEdit*>(boxName);
        QVERIFY(bad);
        bad->setText(typed);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.shown.first().icon, MsgIcon::Exclamation);
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget(), bad);
        QCOMPARE(bad->selectedText(), typed);
        QVERIFY(UserSheetProducts::load().isEmpty());
    }

    // A card whose size fits none of the cards is refused at its width.
    void refusesACardOfNoSize()
    {
        ScriptedMessageBoxes messages;
        frmSheetProduct d(messages);
        d.txtName->setText(QStringLiteral("宛名"));
        d.optCard->setChecked(true);
        d.txtWidth->setText(QStringLiteral("70"));
        d.txtHeight->setText(QStringLiteral("37"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.texts().first().startsWith(
            QStringLiteral("幅: この大きさに合うカードがありません。")));
        QVERIFY(UserSheetProducts::load().isEmpty());
    }

    // Choosing a kept product shows it; OK under a new name replaces it, 削除
    // takes it away, 取消 keeps what was kept.
    void editsAndDeletes()
    {
        ScriptedMessageBoxes messages;
        {
            frmSheetProduct d(messages);
            d.txtName->setText(QStringLiteral("旧名"));
            d.txtInner->setText(QStringLiteral("22"));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        }
        {
            frmSheetProduct d(messages);
            QCOMPARE(d.cmbProduct->count(), 2);
            QVERIFY(!d.cmdDelete->isEnabled());
            choose(d.cmbProduct, 1);
            QCOMPARE(d.txtName->text(), QStringLiteral("旧名"));
            QCOMPARE(d.txtInner->text(), QStringLiteral("22"));
            d.txtName->setText(QStringLiteral("新名"));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        }
        QList<SheetProduct> kept = UserSheetProducts::load();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().part, QStringLiteral("新名"));
        QCOMPARE(kept.first().innerDiameter, 22.0);
        {
            frmSheetProduct d(messages);
            choose(d.cmbProduct, 1);
            d.txtName->setText(QStringLiteral("取り消す"));
            QTest::mouseClick(d.cmdNG, Qt::LeftButton);
        }
        QCOMPARE(UserSheetProducts::load().first().part, QStringLiteral("新名"));
        frmSheetProduct d(messages);
        choose(d.cmbProduct, 1);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        QVERIFY(UserSheetProducts::load().isEmpty());
        QCOMPARE(d.cmbProduct->count(), 1);
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_MAIN(tst_frmSheetProduct)
#include "tst_frmSheetProduct.moc"
