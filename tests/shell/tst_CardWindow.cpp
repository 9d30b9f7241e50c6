#include "dialogs/frmCardPrint.h"
#include "dialogs/frmPreview.h"
#include "render/CardPlanDescription.h"
#include "shell/ClientArea.h"
#include "shell/Commands.h"
#include "support/CardImages.h"
#include "support/PdfText.h"
#include "support/PrivateSettings.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavori;

namespace {
struct Fixture : test::TestWindow
{
    Fixture() : test::TestWindow(test::Start::Up)
    {
        state.strPath = dir.path() + QLatin1Char('/');
        state.strFileName = QStringLiteral("mine.cdb");
        doc.strTitle = QStringLiteral("WindowTitle");
        doc.intTitleAlign = 1;
        doc.strIndex = QStringLiteral("Track01\r\nTrack02");
        doc.strRear = QStringLiteral("SPINE");
        doc.strPicture.clear();
        window.printer().setOutputFormat(QPrinter::PdfFormat);
        window.printer().setOutputFileName(path(QStringLiteral("printed.pdf")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QAction* action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    ClientArea* client() { return qobject_cast<ClientArea*>(window.client()); }
    QTemporaryDir dir;
};

// Chooses the product and the positions in the card print dialog and confirms.
ScriptedModalRunner::Step choose(const QString& product, const QString& positions)
{
    return [product, positions](QDialog& d) {
        auto* dialog = qobject_cast<frmCardPrint*>(&d);
        QVERIFY(dialog);
        const int at = dialog->cmbProduct->findData(product);
        QVERIFY2(at >= 0, qPrintable(product));
        dialog->cmbProduct->setCurrentIndex(at);
        dialog->txtPositions->setText(positions);
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    };
}
} // namespace

class tst_CardWindow : public QObject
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

    // 表示面 keeps its sides first and offers the disc and the DVD insert after
    // a separator; each shows in place of the side, to scale, and a side
    // comes back with its own item.
    void showsTheCardsInPlaceOfTheSide()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QMenu* disp = f.window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuDisp"));
        QVERIFY(disp);
        QStringList items;
        for (QAction* a : disp->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(items.mid(0, 5), (QStringList{"mnuFront", "mnuRear", "-", "mnuDisc", "mnuDvd"}));

        f.action("mnuDisc")->trigger();
        QVERIFY(f.window.windowTitle().endsWith(QStringLiteral("TAVORI Ver2.2 (ディスク)")));
        QCOMPARE(f.window.shownCard(), CardKind::Disc);
        QVERIFY(f.client()->shownCard());
        QStringList texts;
        for (const CardDescription::PlacedText& t : f.client()->shownCard()->placedTexts())
            texts << t.text;
        QVERIFY(texts.contains(QStringLiteral("WindowTitle")));
        QVERIFY(texts.contains(QStringLiteral("Track02")));

        // To scale: the hole blank in the middle of the 117 mm disc, its title
        // above it.
        const QImage shown = test::renderClient(f.window.client(), 1);
        const double k = f.window.client()->logicalDpiX() / 25.4;
        const double c = ShownCardInset + 117 / 2.0;
        QCOMPARE(test::darkestIn(
                     shown, QRect(int((c - 10) * k), int((c - 10) * k), int(20 * k), int(20 * k))),
                 255);
        QVERIFY(test::darkestIn(shown, QRect(int((c - 40) * k), int((c - 40) * k), int(80 * k),
                                             int(18 * k))) < 128);
        shown.save(f.path(QStringLiteral("disc.png")));

        // The card is drawn again whenever the window redraws.
        f.doc.strTitle = QStringLiteral("Changed");
        f.window.ShowSide();
        texts.clear();
        for (const CardDescription::PlacedText& t : f.client()->shownCard()->placedTexts())
            texts << t.text;
        QVERIFY(texts.contains(QStringLiteral("Changed")));

        f.action("mnuDvd")->trigger();
        QVERIFY(f.window.windowTitle().endsWith(QStringLiteral("TAVORI Ver2.2 (DVD)")));
        // The insert is wider than the design's client area: the area grows
        // to it, margin included, so that the window scrolls to its far edge,
        // and shrinks back for a side.
        const QSize design = f.client()->designSize();
        QVERIFY(f.client()->sizeHint().width() >= int((2 * ShownCardInset + 273) * k));
        QVERIFY(f.client()->sizeHint().height() >= design.height());
        f.action("mnuRear")->trigger();
        QVERIFY(f.window.windowTitle().endsWith(QStringLiteral("TAVORI Ver2.2 (裏面)")));
        QVERIFY(!f.client()->shownCard());
        QCOMPARE(f.client()->sizeHint(), design);
        QVERIFY(!f.window.shownCard());
        f.action("mnuDisc")->trigger();
        f.action("mnuNew")->trigger();
        QVERIFY(f.window.windowTitle().endsWith(QStringLiteral("TAVORI Ver2.2 (表面)")));
        QVERIFY(!f.client()->shownCard());
    }

    // Printing the disc asks for the sheet and the positions, prints only
    // those, keeps the choice, and the window then shows the sheet's disc.
    void printsOnTheChosenSheet()
    {
        Fixture f;
        f.action("mnuDisc")->trigger();
        f.modal.steps.enqueue(choose(QStringLiteral("Avery L6043"), QStringLiteral("2")));
        cmdPrint(f.window.session(), true);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        const QString pdf = f.path(QStringLiteral("printed.pdf"));
        QCOMPARE(test::pdfPageSize(pdf), QStringLiteral("595 x 842"));
        const QList<test::PdfWord> titles = [&] {
            QList<test::PdfWord> out;
            for (const test::PdfWord& w : test::pdfWords(pdf))
                if (w.text == QStringLiteral("WindowTitle"))
                    out << w;
            return out;
        }();
        QCOMPARE(titles.size(), 1);
        // The lower disc of the sheet, centred 217.5 mm down, its title above the hole.
        QVERIFY(titles[0].yMax < 217.5 - 20.6 && titles[0].yMin > 217.5 - 58.7);
        QVERIFY(qAbs((titles[0].xMin + titles[0].xMax) / 2 - 104.7) < 1);
        QVERIFY(QFile::exists(f.path(QStringLiteral("backup.cdb"))));
        // The printer's paper is what it was.
        QCOMPARE(f.window.printer().pageLayout().orientation(), QPageLayout::Portrait);

        // The choice is offered again.
        f.modal.steps.enqueue([](QDialog& d) {
            auto* dialog = qobject_cast<frmCardPrint*>(&d);
            QVERIFY(dialog);
            QCOMPARE(dialog->cmbProduct->currentData().toString(), QStringLiteral("Avery L6043"));
            QCOMPARE(dialog->txtPositions->text(), QStringLiteral("2"));
            QTest::mouseClick(dialog->cmdNG, Qt::LeftButton);
        });
        cmdPrint(f.window.session(), true);
        QVERIFY(f.modal.steps.isEmpty());
    }

    // A position the sheet does not have is refused in the dialog, which stays.
    void refusesAPositionNotOnTheSheet()
    {
        Fixture f;
        f.action("mnuDisc")->trigger();
        f.modal.steps.enqueue([&](QDialog& d) {
            auto* dialog = qobject_cast<frmCardPrint*>(&d);
            QVERIFY(dialog);
            dialog->cmbProduct->setCurrentIndex(
                dialog->cmbProduct->findData(QStringLiteral("Avery L6043")));
            dialog->txtPositions->setText(QStringLiteral("1,3"));
            QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
            QCOMPARE(f.messages.texts(),
                     QStringList{QStringLiteral(
                         "位置: 位置 3 はこの用紙にありません。1 から 2 までで入れてください。")});
            QVERIFY(dialog->result() != QDialog::Accepted);
            QTest::mouseClick(dialog->cmdNG, Qt::LeftButton);
        });
        cmdPrint(f.window.session(), true);
        QVERIFY(!QFile::exists(f.path(QStringLiteral("printed.pdf"))));
    }

    // The print preview of the DVD insert shows its sheet: A4 landscape, the
    // same page the print makes.
    void previewShowsTheSheet()
    {
        Fixture f;
        f.action("mnuDvd")->trigger();
        f.modal.steps.enqueue(choose(QString(), QString()));
        f.modal.steps.enqueue([&](QDialog& d) {
            auto* dialog = qobject_cast<frmPreview*>(&d);
            QVERIFY(dialog);
            QVERIFY(d.windowTitle().contains(QStringLiteral("DVD")));
            QCOMPARE(f.window.printer().pageLayout().orientation(), QPageLayout::Landscape);
            QVERIFY(dialog->chkSheet->isHidden());
            QPrinter copy(QPrinter::HighResolution);
            copy.setOutputFormat(QPrinter::PdfFormat);
            copy.setOutputFileName(f.path(QStringLiteral("previewed.pdf")));
            copy.setPageLayout(f.window.printer().pageLayout());
            emit dialog->preview->paintRequested(&copy);
            QVERIFY(dialog->lblProblem->text().isEmpty());
            QTest::mouseClick(dialog->cmdPrint, Qt::LeftButton);
        });
        cmdPrintPreview(f.window.session());
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        for (const char* name : {"previewed.pdf", "printed.pdf"}) {
            const QString pdf = f.path(QLatin1String(name));
            QCOMPARE(test::pdfPageSize(pdf), QStringLiteral("842 x 595"));
            const test::PdfWord spine = test::pdfWord(pdf, QStringLiteral("SPINE"));
            QVERIFY(spine.xMin > 12 + 129.5 && spine.xMax < 12 + 143.5);
        }
        QCOMPARE(f.window.printer().pageLayout().orientation(), QPageLayout::Portrait);
    }
};

QTEST_MAIN(tst_CardWindow)
#include "tst_CardWindow.moc"
