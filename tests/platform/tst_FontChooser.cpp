/*
 * Checks that Windows font names resolve to installed IPA families, and that a font chooser opened
 * through CommonDialog starts on the resolved family while the dialog keeps the label's own name.
 * The chooser runs inside setAction, so the check of what it shows is queued beforehand and
 * carried out from its event loop. What it saw is compared after the call has returned.
 */
#include "platform/CommonDialog.h"
#include "platform/FontCatalog.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFontDialog>
#include <QTimer>
#include <QtTest>

using namespace tavori;

// The font chooser of the program, opened on a label's Windows font name.
class tst_FontChooser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }
    void substituteIsTheDatabaseFamily_data();
    void substituteIsTheDatabaseFamily();
    void chooserStartsOnTheLabelsFont();
};

void tst_FontChooser::substituteIsTheDatabaseFamily_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("windows name") << QStringLiteral("ＭＳ Ｐゴシック")
                                  << QStringLiteral("IPAPGothic");
    QTest::newRow("latin windows name")
        << QStringLiteral("MS Mincho") << QStringLiteral("IPAMincho");
    // The answer carries the database's spelling, not the typed one: ipagothic must come back as
    // IPAGothic.
    QTest::newRow("typed in lower case")
        << QStringLiteral("ipagothic") << QStringLiteral("IPAGothic");
}

void tst_FontChooser::substituteIsTheDatabaseFamily()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QCOMPARE(FontCatalog::family(name), family);
}

void tst_FontChooser::chooserStartsOnTheLabelsFont()
{
    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    dialog.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    dialog.FontSize = 12;
    dialog.FontBold = false;
    dialog.FontItalic = true;

    QString shownFamily;
    // Queued before setAction, because that call returns only when the chooser has been closed.
    // Queued after it, nothing would accept the window and the case would wait for a user. The
    // reference to shownFamily stays valid, as the timer fires while this function is still inside
    // setAction.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* chooser = qobject_cast<QFontDialog*>(w); chooser && chooser->isVisible()) {
                shownFamily = chooser->currentFont().family();
                chooser->accept();
            }
        }
    });
    dialog.setAction(CommonDialog::Font);

    QCOMPARE(shownFamily, QStringLiteral("IPAPGothic"));
    // Confirming the font it started on keeps the name the label carries.
    QCOMPARE(dialog.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(dialog.FontSize, 12.0f);
}

QTEST_MAIN(tst_FontChooser)
#include "tst_FontChooser.moc"
