/*
 * Drives the font, colour, file and printer choosers and the message boxes through CommonDialog
 * and QtMessageBoxes, and checks both what the windows show and what comes back. A chooser case
 * fills in a CommonDialog, queues a callback with whenShown and then calls setAction. The callback
 * runs in the window's event loop, reads or changes its widgets and closes it, and the case
 * compares the results after the call has returned. Message box cases keep the same order around
 * show. Locals captured by reference carry the findings out of the callback.
 */
#include "platform/CommonDialog.h"
#include "platform/DesktopTranslation.h"
#include "platform/FontCatalog.h"
#include "platform/MessageBoxes.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

using namespace tavori;

namespace {
// Runs `act` on the first visible window of type T once the event loop of a
// chooser or message box is running.
template <typename T> void whenShown(QObject* context, std::function<void(T*)> act)
{
    // The timer keeps its own copy of act, since whenShown returns before it fires; the locals
    // that act refers to must live on until then. It looks once and does not try again, so the
    // window has to be the next thing the caller opens. The search stops at the first match
    // because act usually closes the window.
    QTimer::singleShot(0, context, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                act(t);
                return;
            }
        }
    });
}
} // namespace

// The choosers and message boxes the program shows on the desktop.
class tst_QtBackends : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { test::initFonts(); }
    void substituteIsTheDatabaseFamily_data();
    void substituteIsTheDatabaseFamily();
    void fontChooserStartsOnTheLabelsFont();
    void fontChooserTakesAnotherIpaFace();
    void fontChooserEffectsOnlyWhenAsked_data();
    void fontChooserEffectsOnlyWhenAsked();
    void colourChooserOpensOnItsColours_data();
    void colourChooserOpensOnItsColours();
    void openChooserFindsTheNameInAnyCase_data();
    void openChooserFindsTheNameInAnyCase();
    void messageStandsOverTheProgramsWindow();
    void yesNoQuestion_data();
    void yesNoQuestion();
    void printerSetUpDoesNotSayPrint();
    // Qt Test runs the slots in the order of their declaration. This one expects English texts at
    // first and then installs a translation for the whole application, so it comes after the
    // others.
    void desktopDialogsSpeakJapanese();
};

namespace {
// The family as the font database lists it: fontconfig names the IPA fonts in
// Latin letters on most desktops and in Japanese on a Japanese one.
bool isListedAs(const QString& family, const QString& latin, const QString& japanese)
{
    // Both halves are needed: a correct name in the other language still fails if the database
    // does not list it. Where only IPAMincho is listed, an answer of IPA明朝 is refused.
    return (family == latin || family == japanese) && QFontDatabase::families().contains(family);
}
} // namespace

void tst_QtBackends::substituteIsTheDatabaseFamily_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("windows name") << QStringLiteral("ＭＳ Ｐゴシック")
                                  << QStringLiteral("IPAPGothic")
                                  << QStringLiteral("IPA Pゴシック");
    QTest::newRow("latin windows name")
        << QStringLiteral("MS Mincho") << QStringLiteral("IPAMincho") << QStringLiteral("IPA明朝");
    QTest::newRow("typed in lower case")
        << QStringLiteral("ipagothic") << QStringLiteral("IPAGothic")
        << QStringLiteral("IPAゴシック");
    QTest::newRow("japanese family name")
        << QStringLiteral("IPA P明朝") << QStringLiteral("IPAPMincho")
        << QStringLiteral("IPA P明朝");
}

void tst_QtBackends::substituteIsTheDatabaseFamily()
{
    QFETCH(QString, name);
    QFETCH(QString, latin);
    QFETCH(QString, japanese);
    QVERIFY(FontCatalog::isAvailable(name));
    const QString family = FontCatalog::family(name);
    QVERIFY2(isListedAs(family, latin, japanese), qPrintable(family));
    // A family with at least one style is one the database can really supply, not just a name it
    // echoes.
    QVERIFY(!QFontDatabase::styles(family).isEmpty());
}

void tst_QtBackends::fontChooserStartsOnTheLabelsFont()
{
    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    dialog.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    dialog.FontSize = 12;
    dialog.FontBold = true;
    dialog.FontItalic = true;

    QString shownFamily;
    whenShown<QFontDialog>(this, [&](QFontDialog* chooser) {
        shownFamily = chooser->currentFont().family();
        chooser->accept();
    });
    dialog.setAction(CommonDialog::Font);

    QVERIFY2(isListedAs(shownFamily, QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")),
             qPrintable(shownFamily));
    // Confirming the font it started on keeps the name the label carries.
    QCOMPARE(dialog.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(dialog.FontSize, 12.0f);
    // The family has a single face, so the chooser could not show the flags;
    // confirming it keeps them.
    QVERIFY(!QFontDatabase::bold(shownFamily, QStringLiteral("Regular")));
    QVERIFY(dialog.FontBold);
    QVERIFY(dialog.FontItalic);
}

void tst_QtBackends::fontChooserTakesAnotherIpaFace()
{
    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    dialog.FontName = QStringLiteral("ＭＳ Ｐゴシック");
    dialog.FontSize = 10;
    // The entry the chooser lists for the mincho face, in whatever language
    // the desktop names it.
    const QString listed = FontCatalog::family(QStringLiteral("IPAPMincho"));
    QString shownAfterChoice;
    whenShown<QFontDialog>(this, [&](QFontDialog* chooser) {
        // Stands for the user picking another entry. The font is read back before accepting, so a
        // chooser that did not take the choice shows up apart from a dialog that failed to store
        // it.
        chooser->setCurrentFont(QFont(listed, 10));
        shownAfterChoice = chooser->currentFont().family();
        chooser->accept();
    });
    QVERIFY(dialog.setAction(CommonDialog::Font));
    QCOMPARE(shownAfterChoice, listed);
    QCOMPARE(dialog.FontName, listed);
    // The stored name has to resolve to itself, or the label would change its face when the name
    // is looked up again.
    QVERIFY(FontCatalog::isAvailable(dialog.FontName));
    QCOMPARE(FontCatalog::family(dialog.FontName), listed);
}

void tst_QtBackends::fontChooserEffectsOnlyWhenAsked_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("offered");
    // The two values differ in one bit only: 0x106 is 6 with 0x100 added, so the check boxes
    // depend on that bit alone.
    QTest::newRow("as the text dialogs ask") << 6 << false;
    QTest::newRow("effects asked for") << 0x106 << true;
}

// Strikeout and underline are not offered when the label cannot keep them.
void tst_QtBackends::fontChooserEffectsOnlyWhenAsked()
{
    QFETCH(int, flags);
    QFETCH(bool, offered);
    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    dialog.FontName = QStringLiteral("ＭＳ 明朝");
    dialog.FontSize = 10;
    dialog.Flags = flags;
    // Stays at -1 if the callback never ran. Starting from 0 would let the row that expects no
    // boxes pass without any chooser having been seen.
    int shownBoxes = -1;
    whenShown<QFontDialog>(this, [&](QFontDialog* chooser) {
        shownBoxes = 0;
        // Hidden check boxes are still children of the chooser, so finding them is not enough;
        // isVisibleTo counts those that would show along with it.
        for (QCheckBox* box : chooser->findChildren<QCheckBox*>())
            shownBoxes += box->isVisibleTo(chooser) ? 1 : 0;
        chooser->reject();
    });
    dialog.setAction(CommonDialog::Font);
    QCOMPARE(shownBoxes, offered ? 2 : 0);
}

void tst_QtBackends::colourChooserOpensOnItsColours_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("openAtFirst");
    // In binary 5 is 101, which lacks the bit that 2 sets, so the first row must start with the
    // part closed.
    QTest::newRow("as the commands ask") << 5 << false;
    QTest::newRow("full open asked for") << 2 << true;
}

// The part for making a colour of one's own opens with its button, as the
// desktop's chooser did, unless the caller asks for it at once.
void tst_QtBackends::colourChooserOpensOnItsColours()
{
    QFETCH(int, flags);
    QFETCH(bool, openAtFirst);
    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    dialog.ColorValue = 0x0000FF;
    dialog.Flags = flags;
    bool spinBoxesAtFirst = false;
    bool spinBoxesAfterButton = false;
    bool button = false;
    whenShown<QColorDialog>(this, [&](QColorDialog* chooser) {
        // The spin boxes serve as the sign that the part for making a colour is open. They may
        // exist while hidden, so their visibility is asked, not their presence.
        const auto spinBoxesShown = [chooser] {
            const QList<QSpinBox*> boxes = chooser->findChildren<QSpinBox*>();
            return std::any_of(boxes.cbegin(), boxes.cend(),
                               [chooser](QSpinBox* b) { return b->isVisibleTo(chooser); });
        };
        spinBoxesAtFirst = spinBoxesShown();
        // Found by object name, and null when the part is open from the start. The click is then
        // left out and the second reading repeats the first, which is why the check after the
        // button holds for both rows.
        auto* open = chooser->findChild<QPushButton*>(QStringLiteral("cmdMakeColor"));
        button = open != nullptr;
        if (open)
            open->click();
        spinBoxesAfterButton = spinBoxesShown();
        chooser->accept();
    });
    QVERIFY(dialog.setAction(CommonDialog::Color));
    QCOMPARE(spinBoxesAtFirst, openAtFirst);
    QCOMPARE(button, !openAtFirst);
    QVERIFY(spinBoxesAfterButton);
    // Opening the extra part and confirming without choosing anything must give back the colour
    // the dialog was opened with.
    QCOMPARE(dialog.ColorValue, 0x0000FF);
}

void tst_QtBackends::openChooserFindsTheNameInAnyCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // The extension is added first and the letter case matched afterwards: pic becomes pic.BMP,
    // which finds pic.bmp on disk.
    QTest::newRow("default extension added") << QStringLiteral("pic") << QStringLiteral("pic.bmp");
    QTest::newRow("other letter case") << QStringLiteral("PIC.BMP") << QStringLiteral("pic.bmp");
    QTest::newRow("as it is") << QStringLiteral("pic.bmp") << QStringLiteral("pic.bmp");
    // With no file to match, the name keeps the default extension exactly as the caller wrote it,
    // in capitals.
    QTest::newRow("no such file") << QStringLiteral("gone") << QStringLiteral("gone.BMP");
    // Both TWICE.BMP and Twice.Bmp fit and neither is exact, so there is no single match and the
    // typed name is kept.
    QTest::newRow("two spellings") << QStringLiteral("twice.bmp") << QStringLiteral("twice.bmp");
}

void tst_QtBackends::openChooserFindsTheNameInAnyCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The last two names are separate files only where the file system tells letter case apart.
    for (const char* name : {"pic.bmp", "TWICE.BMP", "Twice.Bmp"})
        QVERIFY(test::writeAll(dir.filePath(QLatin1String(name)), "BM"));

    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    dialog.DialogTitle = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込");
    dialog.Filter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP");
    dialog.DefaultExt = QStringLiteral("BMP");
    // No such file is written; the name supplies the directory in which the typed names are looked
    // up.
    dialog.FileName = dir.filePath(QStringLiteral("start.bmp"));
    whenShown<QFileDialog>(this, [&](QFileDialog* chooser) {
        chooser->selectFile(typed);
        // QFileDialog::accept is protected, so it is called by name through the meta-object
        // system. This runs the same slot that confirming the dialog does.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    // True is expected in the row without a file as well: a missing file does not keep the chooser
    // from being confirmed.
    QVERIFY(dialog.setAction(CommonDialog::OpenFile));
    QCOMPARE(dialog.FileName, dir.filePath(chosen));
}

void tst_QtBackends::messageStandsOverTheProgramsWindow()
{
    QWidget main;
    QtMessageBoxes messages;
    messages.setParent(&main);
    // Nothing of the program is active, as after a chooser has closed and
    // before the desktop hands the focus back.
    QVERIFY(!QApplication::activeWindow());
    // With no active window to stand over, the owner falls back to the widget given to setParent.
    QCOMPARE(messages.owner(), &main);

    QWidget* parent = nullptr;
    whenShown<QMessageBox>(this, [&](QMessageBox* box) {
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    // Called through the base type, so the overloads and default arguments of show are those
    // declared in MessageBoxes.
    MessageBoxes& boxes = messages;
    QCOMPARE(boxes.show(QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r")), MsgAnswer::Ok);
    QCOMPARE(parent, &main);
}

void tst_QtBackends::yesNoQuestion_data()
{
    QTest::addColumn<int>("button"); // 0: Escape
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(MsgAnswer::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(MsgAnswer::No);
    QTest::newRow("escape") << 0 << int(MsgAnswer::No);
}

// A question that may end the program stops on No unless Yes is chosen.
void tst_QtBackends::yesNoQuestion()
{
    QFETCH(int, button);
    QFETCH(int, answer);
    QtMessageBoxes messages;
    bool noIsDefault = false;
    whenShown<QMessageBox>(this, [&](QMessageBox* box) {
        // Read before the answer is given, while the box is still open. The default button is the
        // one that Enter presses, so a careless key press does not choose Yes.
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        // No standard button has the value 0, so it is free to stand for the Escape key.
        if (button)
            box->button(QMessageBox::StandardButton(button))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageBoxes& boxes = messages;
    QCOMPARE(int(boxes.show(QStringLiteral("このまま終了しますか？"), QString(),
                            MsgIcon::Exclamation, MsgButtons::YesNo)),
             answer);
    QVERIFY(noIsDefault);
}

void tst_QtBackends::printerSetUpDoesNotSayPrint()
{
    QPrinter printer;
    QtCommonDialogBackend backend;
    CommonDialog dialog(backend);
    // The dialog gets only a pointer; the printer is declared before it and so is destroyed after
    // it.
    dialog.PrinterObject = &printer;
    QString title;
    QString okText;
    whenShown<QPrintDialog>(this, [&](QPrintDialog* chooser) {
        title = chooser->windowTitle();
        auto* buttons = chooser->findChild<QDialogButtonBox*>();
        // If the button box or its OK button is not found, okText stays empty and the comparison
        // below fails instead of a null pointer being used.
        if (buttons && buttons->button(QDialogButtonBox::Ok))
            okText = buttons->button(QDialogButtonBox::Ok)->text();
        chooser->reject();
    });
    // A rejected chooser makes setAction return false, unlike the accepted ones in the other
    // cases.
    QVERIFY(!dialog.setAction(CommonDialog::Printer));
    QCOMPARE(title, QStringLiteral("プリンタの設定"));
    QCOMPARE(okText, QStringLiteral("OK"));
}

void tst_QtBackends::desktopDialogsSpeakJapanese()
{
    const QString english = QStringLiteral("Look in:");
    // Without a translation, translate returns its source text. Checking this first shows that the
    // change seen below comes from the installation.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), english);
    if (!installDesktopTranslation())
        TAVORI_SKIP("the toolkit's Japanese texts (qt6-translations-l10n) are not installed");
    const QString japanese = QCoreApplication::translate("QFileDialog", "Look in:");
    QVERIFY2(japanese != english, qPrintable(japanese));
    // A repeated call has to report success too, not only the one that first brings in the texts.
    QVERIFY(installDesktopTranslation());
}

QTEST_MAIN(tst_QtBackends)
#include "tst_QtBackends.moc"
