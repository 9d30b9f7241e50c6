#include "dialogs/frmHyoujun.h"
#include "dialogs/frmLayout.h"
#include "dialogs/frmSong.h"
#include "dialogs/frmTitle.h"
#include "document/NewDocument.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBoxes.h"
#include "support/PrivateDisplay.h"
#include "support/ProgramForms.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace tavori;

// Enter in a form under the GTK platform theme, whose button keys include
// Enter: a check box or option with the focus must not take it. The forms
// with a default button confirm, the others stay open, and nothing is ticked
// or picked on the way.
class tst_EnterKey : public QObject
{
    Q_OBJECT

    test::ProgramForms m_forms;

private slots:
    void initTestCase()
    {
        test::initFonts();
        NewDocument(m_forms.doc, m_forms.state);
        m_forms.state.strCrLf = QStringLiteral("\r\n");
    }

    // The theme is in force: outside the program's forms Enter ticks a box.
    void themeTicksOnEnter()
    {
        QDialog plain;
        auto* box = new QCheckBox(QStringLiteral("x"), &plain);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(box->isChecked(), "the GTK theme did not load");
    }

    void enterReachesTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("layout, first option") << "frmLayout"
                                              << "optlay1" << true;
        QTest::newRow("standard, italic") << "frmHyoujun"
                                          << "chkItalic" << true;
        QTest::newRow("standard, bold") << "frmHyoujun"
                                        << "chkBold" << true;
        QTest::newRow("title, italic") << "frmTitle"
                                       << "chkItalic" << false;
        QTest::newRow("title, centre") << "frmTitle"
                                       << "optC" << false;
        QTest::newRow("index, bold") << "frmSong"
                                     << "chkBold" << false;
    }
    void enterReachesTheForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        QFETCH(bool, confirms);
        m_forms.doc.intLayout = 3;
        const LabelDocument before = m_forms.doc;
        const std::unique_ptr<QDialog> dlg = m_forms.make(name);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        auto* button = dlg->findChild<QAbstractButton*>(control);
        QVERIFY(button);
        const bool checked = button->isChecked();
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(button->isChecked(), checked);
        if (confirms) {
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QVERIFY(!dlg->isVisible());
            // 了解 stored what the form showed, not what Enter would have ticked.
            QVERIFY(m_forms.doc == before);
        } else {
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->result(), 0);
        }
        // Space still ticks, as everywhere.
        if (!confirms && qobject_cast<QCheckBox*>(button)) {
            QTest::keyClick(button, Qt::Key_Space);
            QCOMPARE(button->isChecked(), !checked);
        }
    }
};

int main(int argc, char** argv)
{
    // The GTK theme opens an X display when it loads, whatever Qt draws on.
    test::PrivateDisplay display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "FAIL: no X server for the GTK theme: %s\n",
                     qPrintable(display.error()));
        return 1;
    }
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", "gtk3");
    QApplication app(argc, argv);
    tst_EnterKey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EnterKey.moc"
