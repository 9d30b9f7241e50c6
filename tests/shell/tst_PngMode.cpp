/*
 * Checks the mode that writes a label's picture to a PNG file from the command line, and the
 * refusal to write over the label itself, which is tried for PDF output too. The program runs as a
 * separate process and is judged by its exit code, its standard error and the files it leaves. For
 * the picture itself, a BatchSession in this process opens the same label and draws the reference
 * image. The tests share one temporary directory, so those that reuse a file name first rewrite or
 * remove what an earlier row left there.
 */
#include "shell/BatchModes.h"
#include "shell/BatchSession.h"
#include "shell/frmMain.h"
#include "support/LabelFixtures.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <unistd.h>

using namespace tavori;

class tst_PngMode : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A label worth looking at, written as a label file.
    void writeLabel(const QString& name)
    {
        LabelDocument doc = test::newLabel();
        doc.strTitle = QStringLiteral("真夜中のドライブ\r\nMidnight Drive");
        doc.intTitleAlign = 1;
        doc.strIndex = QStringLiteral("1. 序曲\r\n2. 夜明け\r\n3. 終曲");
        doc.strRear = QStringLiteral("背表紙");
        // A value that sameAsTheWindow reads back to make sure the session holds this label.
        doc.intSealCount = 2;
        test::writeLabelFile(doc, m_dir.path(), name);
    }

private slots:
    void initTestCase()
    {
        test::initFonts();
        QVERIFY(m_dir.isValid());
    }

    // The PNG is the client area exactly as the window draws it.
    void sameAsTheWindow_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("front") << "A";
        QTest::newRow("rear") << "B";
    }
    void sameAsTheWindow()
    {
        QFETCH(QString, side);
        writeLabel(QStringLiteral("show.cdb"));
        // The side is part of the name, so the second row cannot pass on the picture left by the
        // first.
        const QString out = path(QStringLiteral("show-%1.png").arg(side));
        const test::ProcessResult r =
            test::runTavori({QStringLiteral("--png"), out, QStringLiteral("--side"), side,
                             path(QStringLiteral("show.cdb"))});
        QCOMPARE(r.exitCode, int(ExitDone));
        QImage png(out);
        QVERIFY(!png.isNull());

        BatchSession session;
        QCOMPARE(session.open(path(QStringLiteral("show.cdb")), side), int(ExitDone));
        // Two blank labels would also look alike, so this makes sure that the file was really read
        // before the pictures are compared.
        QCOMPARE(session.doc().intSealCount, qint16(2));
        const QImage here = session.clientArea();
        QCOMPARE(png.size(), here.size());
        // Both images are brought to one pixel format, so a difference in how they are stored does
        // not count as a difference in the picture.
        QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
                 here.convertToFormat(QImage::Format_RGB32));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << QByteArray() << int(ExitFailed);
        QTest::newRow("not a label file") << QByteArray("\x89PNG\r\n") << int(ExitUnknownVersion);
        QTest::newRow("unknown version")
            << QByteArray("Tavo_v9.9_Data\r\nx\r\n") << int(ExitUnknownVersion);
    }
    void failures()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        const QString label = path(QStringLiteral("bad.cdb"));
        // The rows share this name. Without the removal the "missing" row could find a file left
        // by another row or an earlier run.
        QFile::remove(label);
        if (!content.isEmpty())
            QVERIFY(test::writeAll(label, content));
        const QString out = path(QStringLiteral("bad.png"));
        const test::ProcessResult r = test::runTavori({QStringLiteral("--png"), out, label});
        QCOMPARE(r.exitCode, status);
        QVERIFY(!r.err.trimmed().isEmpty());
        // A failed run must not leave an empty or partial picture behind.
        QVERIFY(!QFile::exists(out));
    }

    // An argument that names a directory names no label file.
    void directoryOnly()
    {
        // The trailing slash makes the argument a directory that does exist, so the message has to
        // say that it is a folder and not that it is missing.
        const test::ProcessResult r =
            test::runTavori({QStringLiteral("--png"), path(QStringLiteral("dir.png")),
                             m_dir.path() + QLatin1Char('/')});
        QCOMPARE(r.exitCode, int(ExitFailed));
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("はフォルダーです")),
                 r.err.constData());
    }

    // Swapped names would put the picture over the label: an output that is
    // the label file, however it is named, is refused and nothing is written.
    void outputThatIsTheLabel_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("naming");
        // Two modes with five namings give ten rows, such as "--png hard link".
        for (const char* mode : {"--png", "--pdf"}) {
            for (const char* naming :
                 {"same name", "relative name", "another spelling", "symbolic link", "hard link"})
                QTest::addRow("%s %s", mode, naming) << mode << naming;
        }
    }
    void outputThatIsTheLabel()
    {
        QFETCH(QString, mode);
        QFETCH(QString, naming);
        writeLabel(QStringLiteral("own.cdb"));
        const QString label = path(QStringLiteral("own.cdb"));
        // The bytes are kept for comparison after the run, because a refusal that came after
        // opening the output for writing would already have emptied the label.
        const QByteArray before = test::readAll(label);
        QString output = label;
        QString workingDirectory;
        QString input = label;
        // The program runs inside the directory, so own.cdb and ./own.cdb name the same file
        // although the two strings differ. The "same name" row has no branch, as output already
        // equals label.
        if (naming == QLatin1String("relative name")) {
            workingDirectory = m_dir.path();
            input = QStringLiteral("own.cdb");
            output = QStringLiteral("./own.cdb");
        } else if (naming == QLatin1String("another spelling")) {
            output = m_dir.path() + QStringLiteral("/./sub/../own.cdb");
            // The path goes through sub and back out again, and the system resolves that only if
            // sub exists.
            QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
        } else if (naming == QLatin1String("symbolic link")) {
            output = path(QStringLiteral("link.cdb"));
            // The --pdf rows come after the --png rows and find the link already there, and a link
            // cannot be made over an existing name. Removing it deletes the link and leaves the
            // label.
            QFile::remove(output);
            QVERIFY(QFile::link(label, output));
        } else if (naming == QLatin1String("hard link")) {
            output = path(QStringLiteral("hard.cdb"));
            QFile::remove(output);
            // A hard link is a second name for the same file with no path leading to the first, so
            // comparing resolved paths would not reveal it.
            QCOMPARE(
                ::link(QFile::encodeName(label).constData(), QFile::encodeName(output).constData()),
                0);
        }
        const test::ProcessResult r = test::runTavori({mode, output, input}, workingDirectory);
        QCOMPARE(r.exitCode, int(ExitUsage));
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("同じファイル")),
                 r.err.constData());
        QCOMPARE(test::readAll(label), before);
        // Writing through a temporary file and renaming it would replace the link with a plain
        // file and leave the label's bytes intact, so the link is checked separately.
        if (naming == QLatin1String("symbolic link"))
            QVERIFY(QFileInfo(output).isSymLink());
        // Looks for remains of an unfinished write beside the label, such as own.cdb.tmp. The
        // label does not match, since the text searched for ends in a dot.
        const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(
            std::none_of(left.cbegin(), left.cend(),
                         [](const QString& n) { return n.contains(QLatin1String("own.cdb.")); }),
            qPrintable(left.join(QLatin1Char(' '))));
    }

    void unwritableOutput()
    {
        writeLabel(QStringLiteral("ok.cdb"));
        // The parent directories do not exist, so the label is read but the picture cannot be
        // written. The message has to name the output.
        const test::ProcessResult r =
            test::runTavori({QStringLiteral("--png"), path(QStringLiteral("no/such/dir/out.png")),
                             path(QStringLiteral("ok.cdb"))});
        QCOMPARE(r.exitCode, int(ExitFailed));
        QVERIFY(r.err.contains("out.png"));
    }
};

QTEST_MAIN(tst_PngMode)
#include "tst_PngMode.moc"
