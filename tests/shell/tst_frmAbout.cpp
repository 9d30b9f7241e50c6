/*
 * Checks the look of the about dialog and which ways of leaving it work. The design test reads the
 * properties of a dialog that is never shown, while the closing test shows one and tries a single
 * way out for each data row. The dialog has only one outcome, so leaving it by any working way
 * counts as accepted.
 */
#include "platform/FormStyle.h"
#include "platform/Metrics.h"
#include "platform/SystemColors.h"
#include "shell/frmAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tavori;

class tst_frmAbout : public QObject
{
    Q_OBJECT
private slots:
    void design()
    {
        frmAbout d;
        QCOMPARE(d.windowTitle(), QString("About"));
        QCOMPARE(d.size(), Metrics::twipsSize(4665, 4170));
        QCOMPARE(d.palette().color(QPalette::Window), SystemColors::resolve(FormStyle::LightGreen));
        const Qt::WindowFlags flags = d.windowFlags();
        // A close box and no other button.
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::CustomizeWindowHint);
        // The texts of all labels are joined, so the test does not depend on which label holds the
        // name or the version.
        QString shown;
        for (QLabel* l : d.findChildren<QLabel*>())
            shown += l->text() + " ";
        QVERIFY(shown.contains("TAVORI"));
        QVERIFY(shown.contains("Ver2.2"));
        QCOMPARE(d.findChild<QPushButton*>("cmdOK")->text(), QString("了解"));
    }

    // "了解", Enter and the close box close it; Escape leaves it open.
    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("button") << "button" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Return") << "return" << true;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close box") << "close" << true;
        // QDialog turns Escape into a call of reject(), so this row tests the same refusal without
        // a key.
        QTest::newRow("reject") << "reject" << false;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        frmAbout d;
        d.show();
        // The dialog must be on the screen first, or the check for a dialog that stays open would
        // fail whatever the key did.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (how == "button")
            QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(&d, Qt::Key_Enter);
        else if (how == "return")
            QTest::keyClick(&d, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(&d, Qt::Key_Escape);
        else if (how == "close")
            QCOMPARE(d.close(), true);
        else
            d.reject();
        QCOMPARE(d.isVisible(), !closes);
        // A plain QDialog closed by its close box ends as Rejected; this one must report Accepted
        // there too.
        if (closes)
            QCOMPARE(d.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
