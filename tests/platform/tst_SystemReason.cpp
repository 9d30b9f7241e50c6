/*
 * Checks the wording of system failures as shown to the user. readableReason takes a message text
 * and swaps the ones it knows for a Japanese sentence; reasonOfError starts from an errno number
 * instead, which does not depend on the language of the message. Several inputs may share one
 * sentence, and a failure without a sentence of its own keeps the system's words.
 */
#include "platform/SystemReason.h"

#include <QTest>

#include <cerrno>
#include <cstring>

using namespace tavori;

class tst_SystemReason : public QObject
{
    Q_OBJECT

private slots:
    void reason_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no such file") << "No such file or directory"
                                      << "ファイルまたはフォルダーがありません";
        QTest::newRow("no permission") << "Permission denied"
                                       << "アクセスが許可されていません";
        QTest::newRow("directory, strerror") << "Is a directory"
                                             << "ファイルではなくフォルダーです";
        QTest::newRow("directory, save file") << "Filename refers to a directory"
                                              << "ファイルではなくフォルダーです";
        QTest::newRow("directory, open") << "file to open is a directory"
                                         << "ファイルではなくフォルダーです";
        QTest::newRow("disk full") << "No space left on device"
                                   << "ディスクの空き容量が足りません";
        QTest::newRow("database full") << "database or disk is full"
                                       << "ディスクの空き容量が足りません";
        // glibc words its reasons in the language of the locale the tests run in.
        QTest::newRow("no such file, the system's words")
            << QString::fromLocal8Bit(std::strerror(ENOENT))
            << "ファイルまたはフォルダーがありません";
        // fromLocal8Bit copies the text at once, which matters because strerror may reuse its
        // buffer on the next call.
        QTest::newRow("disk full, the system's words")
            << QString::fromLocal8Bit(std::strerror(ENOSPC)) << "ディスクの空き容量が足りません";
        QTest::newRow("not a database") << "file is not a database"
                                        << "データベースのファイルではありません";
        QTest::newRow("other reason kept") << "Input/output error"
                                           << "Input/output error";
        QTest::newRow("already Japanese kept") << "そのようなファイルはありません"
                                               << "そのようなファイルはありません";
        // The whole text has to match: a known message at the start is not enough, and the input
        // comes back unchanged.
        QTest::newRow("a longer text is not a match") << "Permission denied for the user"
                                                      << "Permission denied for the user";
        QTest::newRow("empty") << ""
                               << "";
    }
    void reason()
    {
        QFETCH(QString, system);
        QFETCH(QString, shown);
        QCOMPARE(readableReason(system), shown);
    }

    // By errno, the common failures read the same under any locale; any other
    // keeps the system's own words.
    void reasonOfErrno_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("disk full") << ENOSPC << "ディスクの空き容量が足りません";
        // A used-up quota reads the same as a full disk, while EFBIG below has a sentence of its
        // own.
        QTest::newRow("quota") << EDQUOT << "ディスクの空き容量が足りません";
        QTest::newRow("file size limit") << EFBIG << "ファイルが大きすぎます";
        QTest::newRow("no such file") << ENOENT << "ファイルまたはフォルダーがありません";
        QTest::newRow("no permission") << EACCES << "アクセスが許可されていません";
        // The expected text is asked of strerror in the same process, so the row holds under any
        // locale.
        QTest::newRow("other") << EIO << QString::fromLocal8Bit(std::strerror(EIO));
    }
    void reasonOfErrno()
    {
        QFETCH(int, error);
        QFETCH(QString, shown);
        QCOMPARE(reasonOfError(error), shown);
    }
};

// The functions work on texts and numbers, so a QCoreApplication is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(tst_SystemReason)
#include "tst_SystemReason.moc"
