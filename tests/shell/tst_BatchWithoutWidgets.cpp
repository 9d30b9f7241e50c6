/*
 * Runs the png, pdf and dump modes on a written label file under a plain QGuiApplication and
 * checks the exit status, and for png and pdf also the output. The file has its own main, because
 * the kind of application object is the very condition under test. initTestCase writes the label
 * that the later tests read through m_label.
 */
#include "shell/BatchModes.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

// The batch modes run on QGuiApplication: a widget made on the way would stop
// the run ("Cannot create a QWidget without QApplication"), so each mode that
// finishes here has made none.
class tst_BatchWithoutWidgets : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_label;

private slots:
    void initTestCase()
    {
        // Guards the premise of the whole class: under a QApplication a stray widget would go
        // unnoticed and the tests would pass for nothing.
        QVERIFY(!qobject_cast<QApplication*>(QCoreApplication::instance()));
        test::initFonts();
        LabelDocument doc = test::newLabel();
        doc.strTitle = QStringLiteral("真夜中のドライブ\r\nMidnight Drive");
        doc.strIndex = QStringLiteral("01. 序曲\r\n02. 夜明けの街");
        doc.strRear = QStringLiteral("真夜中のドライブ");
        doc.intSealCount = 2;
        doc.strPicture = QStringLiteral("default.bmp");
        m_label = test::writeLabelFile(doc, m_dir.path(), QStringLiteral("card.cdb"));
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("png front") << "png"
                                   << "A" << false;
        QTest::newRow("png rear") << "png"
                                  << "B" << false;
        QTest::newRow("pdf front") << "pdf"
                                   << "A" << false;
        QTest::newRow("pdf rear") << "pdf"
                                  << "B" << false;
        QTest::newRow("pdf sheet") << "pdf"
                                   << "A" << true;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, side);
        QFETCH(bool, sheet);
        BatchOptions options;
        options.argument = m_label;
        options.side = side;
        options.sheet = sheet;
        // The row's tag goes into the name, so each row writes its own file, such as "out-png
        // front.png", and cannot pass on the output of an earlier one.
        options.output =
            m_dir.filePath(QStringLiteral("out-%1.%2").arg(QTest::currentDataTag(), mode));
        const int status = mode == QLatin1String("png") ? runPng(options) : runPdf(options);
        QCOMPARE(status, int(ExitDone));
        const QByteArray out = test::readAll(options.output);
        // A PNG is decoded in full, while for a PDF only the leading signature is checked.
        if (mode == QLatin1String("png"))
            QVERIFY(!QImage::fromData(out, "png").isNull());
        else
            QVERIFY(out.startsWith("%PDF"));
    }

    void dump()
    {
        BatchOptions options;
        options.argument = m_label;
        QCOMPARE(runDump(options), int(ExitDone));
    }
};

// QTEST_MAIN creates a QApplication when the widgets module is in use, so main is written out
// here. The application is constructed before the test object and destroyed after it.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    tst_BatchWithoutWidgets test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_BatchWithoutWidgets.moc"
