/*
 * Runs the print preview command on a window and checks that the page it draws is the page it
 * prints. The window's printer is a PDF file in a temporary directory, so whether something was
 * printed shows as whether a file exists there. A test queues a step on the modal runner before
 * calling the command, since the dialog is only within reach while the command runs; what is
 * needed later goes into locals the step captures by reference. Checks in the step see the state
 * before printing, checks after the command see the result.
 */
#include "dialogs/frmPreview.h"
#include "document/LabelDocument.h"
#include "document/RunState.h"
#include "render/PreviewPicture.h"
#include "shell/Commands.h"
#include "shell/frmMain.h"
#include "support/CardImages.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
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
        // QTemporaryDir::path() has no trailing slash, so the one in strPath is added here. The
        // tests look for backup.cdb in this same directory.
        state.strPath = dir.path() + QLatin1Char('/');
        state.strFileName = QStringLiteral("mine.cdb");
        doc.strTitle = QStringLiteral("プレビュー Title");
        doc.strIndex = QStringLiteral("Track01\r\nTrack02");
        doc.strRear = QStringLiteral("SPINE");
        doc.intSealCount = 2;
        doc.intBorderStyle = 2;
        QImage picture(230, 78, QImage::Format_RGB32);
        // One flat colour whose blue, 160, is well over its red, 40, plus the 60 that bluePixels
        // asks for, so the illustration can be found again on the printed page.
        picture.fill(QColor(40, 90, 160));
        window.Picture1()->setPicture(picture);
        // A PDF file chosen in printer set-up is the printer.
        window.printer().setOutputFormat(QPrinter::PdfFormat);
        window.printer().setOutputFileName(path(QStringLiteral("printed.pdf")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Deleted with its files when the fixture goes, so the PDFs have to be read while it is alive.
    QTemporaryDir dir;
};

// The number of pixels that differ between the two images.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    // Walks a's size only, so the caller makes sure first that both sizes match. Each comparison
    // adds 0 or 1.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The pixels of the illustration's colour.
int bluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // For the fixture's colour 160 > 40 + 60 holds; black (0 > 60), white (255 > 315) and
            // the greys between never count.
            n += qBlue(p) > qRed(p) + 60;
        }
    return n;
}
} // namespace

class tst_PrintPreview : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // Points CUPS clients at a socket that does not exist, so the machine's own printers stay
        // out of the tests. It has to be set before the first Fixture creates a printer.
        qputenv("CUPS_SERVER", "/nonexistent/tavori-test/cups.sock");
        // On Unix this sends user settings to a temporary directory, so a run neither reads nor
        // changes the settings of whoever starts it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        test::initFonts();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            TAVORI_SKIP("pdftoppm (poppler-utils) is not installed");
    }

    // The page the preview draws is the page its 印刷 prints, pixel for
    // pixel: for both sides, with and without the illustration, and for the
    // two-card sheet (the printer's paper landscape only while it is ticked).
    // Drawing writes nothing and changes neither the label nor the run state.
    void previewIsThePrintedPage_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("front") << "A" << false << false;
        QTest::newRow("front with illustration") << "A" << true << false;
        QTest::newRow("rear") << "B" << false << false;
        QTest::newRow("rear with illustration") << "B" << true << false;
        QTest::newRow("sheet") << "B" << false << true;
        QTest::newRow("sheet with illustration") << "A" << true << true;
    }
    void previewIsThePrintedPage()
    {
        QFETCH(QString, side);
        QFETCH(bool, withPicture);
        QFETCH(bool, sheet);
        Fixture f;
        f.state.strSide = side;
        const QString previewed = f.path(QStringLiteral("previewed.pdf"));
        QString title;
        // Runs inside cmdPrintPreview below. A failing QVERIFY or QCOMPARE here returns from the
        // lambda only: the failure is recorded, but the test function goes on after the command.
        f.modal.steps.enqueue([&](QDialog& d) {
            auto* dialog = qobject_cast<frmPreview*>(&d);
            QVERIFY(dialog);
            dialog->chkPicture->setChecked(withPicture);
            dialog->chkSheet->setChecked(sheet);
            title = d.windowTitle();
            QCOMPARE(f.window.printer().pageLayout().orientation(),
                     sheet ? QPageLayout::Landscape : QPageLayout::Portrait);
            QVERIFY(dialog->lblPaper->text().contains(sheet ? QStringLiteral("297 × 210 mm")
                                                            : QStringLiteral("210 × 297 mm")));
            QCOMPARE(dialog->preview->pageCount(), 1);
            // What the preview widget asks for, drawn on a PDF instead.
            QPrinter copy(QPrinter::HighResolution);
            copy.setOutputFormat(QPrinter::PdfFormat);
            copy.setOutputFileName(previewed);
            // Without the window printer's paper and orientation the copy would not be landscape
            // for the sheet, and the comparison with the printed page would fail.
            copy.setPageLayout(f.window.printer().pageLayout());
            const RunState before = f.state;
            emit dialog->preview->paintRequested(&copy);
            QVERIFY(dialog->lblProblem->text().isEmpty());
            QCOMPARE(f.state.intWithPicture, before.intWithPicture);
            QCOMPARE(f.state.strFileName, before.strFileName);
            QVERIFY(!QFile::exists(f.path(QStringLiteral("backup.cdb"))));
            QVERIFY(!QFile::exists(f.path(QStringLiteral("printed.pdf"))));
            // Comes last: from here on backup.cdb and printed.pdf are expected to exist, which the
            // two checks above rule out for mere drawing.
            QTest::mouseClick(dialog->cmdPrint, Qt::LeftButton);
        });
        cmdPrintPreview(f.window.session());
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        // Ticked is stored as -1 and unticked as 0. The cast gives QCOMPARE the same type on both
        // sides.
        QCOMPARE(f.state.intWithPicture, qint16(withPicture ? -1 : 0));
        QVERIFY(QFile::exists(f.path(QStringLiteral("backup.cdb"))));
        // The sheet's landscape setting must not outlast the dialog, or later printing would find
        // the printer still turned.
        QCOMPARE(f.window.printer().pageLayout().orientation(), QPageLayout::Portrait);
        const QString sideName =
            side == QLatin1String("A") ? QStringLiteral("表面") : QStringLiteral("裏面");
        QVERIFY2(title.startsWith(QStringLiteral("印刷プレビュー（%1）")
                                      .arg(sheet ? QStringLiteral("両面を1枚に") : sideName)),
                 qPrintable(title));

        const QString printedPdf = f.path(QStringLiteral("printed.pdf"));
        QCOMPARE(test::pdfPageSize(printedPdf),
                 sheet ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842"));
        // The title occurs once on a card, and the sheet carries both cards.
        QCOMPARE(test::pdfText(printedPdf).count(QStringLiteral("Title")), sheet ? 2 : 1);
        const QImage shown = test::rasterisePdf(previewed, 100);
        const QImage printed = test::rasterisePdf(printedPdf, 100);
        QVERIFY(!shown.isNull());
        QCOMPARE(printed.size(), shown.size());
        QCOMPARE(differingPixels(shown, printed), 0);
        // The illustration only when asked.
        QCOMPARE(bluePixels(printed) > 1000, withPicture);
    }

    // Closing the preview prints nothing and leaves the run state alone.
    void closingPrintsNothing()
    {
        Fixture f;
        f.state.strSide = QStringLiteral("A");
        f.state.intWithPicture = -1;
        QString title;
        bool ticked = false;
        f.modal.steps.enqueue([&](QDialog& d) {
            auto* dialog = qobject_cast<frmPreview*>(&d);
            title = d.windowTitle();
            ticked = dialog->chkPicture->isChecked();
            // Unticked and then closed: the -1 expected below shows that the change is dropped
            // with the dialog.
            dialog->chkPicture->setChecked(false);
            QTest::mouseClick(dialog->cmdClose, Qt::LeftButton);
        });
        cmdPrintPreview(f.window.session());
        QVERIFY(ticked);
        QVERIFY2(title.startsWith(QStringLiteral("印刷プレビュー（表面）")), qPrintable(title));
        QCOMPARE(f.state.intWithPicture, qint16(-1));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("printed.pdf"))));
        QVERIFY(!QFile::exists(f.path(QStringLiteral("backup.cdb"))));
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A page that cannot print says so in the preview, once per drawing, with
    // no message box.
    void unprintablePageSaysSo()
    {
        Fixture f;
        f.state.strSide = QStringLiteral("A");
        f.doc.strTitleFont = QStringLiteral("No Such Font Anywhere");
        QString problem;
        // Only reads the label, which must already be filled when the step runs; the comparison
        // waits until the command has returned.
        f.modal.steps.enqueue(
            [&](QDialog& d) { problem = qobject_cast<frmPreview*>(&d)->lblProblem->text(); });
        cmdPrintPreview(f.window.session());
        QCOMPARE(problem, QStringLiteral("このページは印刷できません（プリンターのエラーです。）"));
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A PDF file is never shifted: there is no printer to calibrate.
    void calibrationNeedsAPrinter()
    {
        Fixture f;
        cmdCalibrate(f.window.session());
        QVERIFY(f.modal.ran.isEmpty());
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("調整するプリンターがありません。"
                                            "「プリンタの設定」でプリンターを選んでください。")});
    }
};

QTEST_MAIN(tst_PrintPreview)
#include "tst_PrintPreview.moc"
