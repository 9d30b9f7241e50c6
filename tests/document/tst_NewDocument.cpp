/*
 * Checks that NewDocument, given a label document and run state already in use, puts title,
 * border, colour and file fields back to defaults but leaves path, line ending and picture flag
 * alone.
 */
#include "document/NewDocument.h"

#include <QTest>

using namespace tavori;

class tst_NewDocument : public QObject
{
    Q_OBJECT
private slots:
    void newLabelAfterAnother()
    {
        // Fields due for reset start with values unlike the expected ones, so a skipped reset
        // shows up; strTitleFont and lngStdColor are not preset.
        LabelDocument doc;
        doc.strTitle = QStringLiteral("old");
        doc.intTitleBold = 0;
        doc.intBorderStyle = 6;
        doc.sngTitlePos = 12.5f;
        doc.lngTitleBackColor = qint32(0x80000005u);
        RunState state;
        state.strPath = QStringLiteral("/home/u/labels/");
        state.strFileName = QStringLiteral("a.cdb");
        state.strSide = QStringLiteral("B");
        state.strFileMode = QStringLiteral("読込");
        state.strCrLf = QStringLiteral("\r\n");
        state.intWithPicture = -1;

        NewDocument(doc, state);

        // A null QString equals an empty one, so either passes.
        QCOMPARE(doc.strTitle, QString());
        QCOMPARE(doc.strTitleFont, QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(doc.intTitleBold, qint16(-1));
        QCOMPARE(doc.intBorderStyle, qint16(3));
        QCOMPARE(doc.sngTitlePos, 0.0f);
        QCOMPARE(doc.lngStdColor, qint32(0x80000008u));
        QCOMPARE(doc.lngTitleBackColor, qint32(0x00FFFFFF));
        QCOMPARE(state.strFileName, QStringLiteral("new.cdb"));
        QCOMPARE(state.strSide, QStringLiteral("A"));
        QCOMPARE(state.strFileMode, QString());
        // A new label is saved by default where the one before it lay.
        QCOMPARE(state.strPath, QStringLiteral("/home/u/labels/"));
        // Kept values must match what was set before the call.
        QCOMPARE(state.strCrLf, QStringLiteral("\r\n"));
        QCOMPARE(state.intWithPicture, qint16(-1));
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_NewDocument)
#include "tst_NewDocument.moc"
