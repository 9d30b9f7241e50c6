/*
 * Draws one label file twice, through a BatchSession and through a whole main window, and requires
 * equal pixels and equal PDF bytes apart from the creation date. The two rows do this for the
 * front and the rear. The batch card has to come first: the check that no widget exists would fail
 * once the window had been made.
 */
#include "render/PreviewPicture.h"
#include "shell/BatchModes.h"
#include "shell/BatchSession.h"
#include "shell/PdfMode.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"
#include "support/TestWindow.h"

#include <QApplication>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

namespace {
// A PDF less its creation date, the one line that changes from run to run.
QByteArray withoutDate(QByteArray pdf)
{
    // Cuts from the key up to, but not including, the next newline, so the line break stays and
    // the rest of the bytes can be compared directly. A PDF without the key comes back unchanged.
    const qsizetype at = pdf.indexOf("/CreationDate");
    if (at >= 0)
        pdf.remove(at, pdf.indexOf('\n', at) - at);
    return pdf;
}
} // namespace

// The batch modes draw the card with no widget at all; the card they draw and
// print must be the one the whole window gives.
class tst_BatchWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_label;

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_dir.isValid());
        LabelDocument doc = test::newLabel();
        doc.strTitle = QStringLiteral("真夜中のドライブ\r\nMidnight Drive");
        doc.intTitleAlign = 1;
        doc.intTitleBold = -1;
        doc.lngTitleBackColor = 0xC0E0FF;
        doc.sngTitlePos = 2;
        doc.strIndex = QStringLiteral("01. 序曲\r\n02. 夜明けの街\r\n03. Blue Tunnel\r\n04. 終曲");
        doc.intIndexAlign = 2;
        doc.strRear = QStringLiteral("真夜中のドライブ");
        doc.intSealCount = 2;
        doc.strPicture = QStringLiteral("default.bmp");
        m_label = test::writeLabelFile(doc, m_dir.path(), QStringLiteral("card.cdb"));
    }

    void sameCardAsTheWholeWindow_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("front") << "A";
        QTest::newRow("rear") << "B";
    }
    void sameCardAsTheWholeWindow()
    {
        QFETCH(QString, side);
        BatchSession session;
        QCOMPARE(session.open(m_label, side), int(ExitDone));
        const QImage card = session.clientArea();
        // QTEST_MAIN provides a QApplication here, so a widget made by the session would not stop
        // the run and has to be looked for explicitly.
        QVERIFY(QApplication::allWidgets().isEmpty());

        test::TestWindow whole;
        QVERIFY(whole.window.menuWidget());
        QCOMPARE(whole.window.startUp(m_label).kind, StartUpResult::Read);
        // The side is set before ShowSide() so that the call shows the wanted one. The window is
        // never shown by this test, so its size and layout are settled by hand before the grab.
        whole.state.strSide = side;
        whole.window.ShowSide();
        whole.window.resize(whole.window.sizeHint());
        whole.window.layout()->activate();

        QVERIFY(!card.isNull());
        // QImage equality also takes the format into account, so the grab is converted to the
        // card's format first.
        QCOMPARE(card, whole.window.client()->grab().toImage().convertToFormat(card.format()));

        // Set on both states alike, after the images were compared, so that the two PDFs are
        // printed under the same setting.
        whole.state.intWithPicture = -1;
        session.state().intWithPicture = -1;
        const QString fromBatch = m_dir.filePath(QStringLiteral("batch-%1.pdf").arg(side));
        const QString fromWhole = m_dir.filePath(QStringLiteral("whole-%1.pdf").arg(side));
        printCardPdf(session.doc(), session.state(), session.Picture1(), fromBatch);
        printCardPdf(whole.doc, whole.state, *whole.window.Picture1(), fromWhole);
        const QByteArray batchPdf = test::readAll(fromBatch);
        QVERIFY(batchPdf.startsWith("%PDF"));
        QCOMPARE(withoutDate(batchPdf), withoutDate(test::readAll(fromWhole)));
    }
};

QTEST_MAIN(tst_BatchWindow)
#include "tst_BatchWindow.moc"
