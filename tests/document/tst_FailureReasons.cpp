#include "document/CsvExchange.h"
#include "document/LabelDocument.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "document/RunState.h"
#include "document/database/LabelDatabase.h"
#include "platform/MessageBoxes.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tavori;

// Every file and database failure shows the system's reason in the program's
// Japanese, next to the file it concerns.
class tst_FailureReasons : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static QString messageOf(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const ReadableError& e) {
            return e.message();
        }
        return QStringLiteral("(no failure)");
    }

private slots:
    void reasons_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const QString missing = QStringLiteral("ファイルまたはフォルダーがありません");
        const QString folder = QStringLiteral("ファイルではなくフォルダーです");
        QTest::newRow("label load, no file") << "load"
                                             << "none.cdb"
                                             << "開けません（" + missing;
        QTest::newRow("label load, a folder") << "load"
                                              << "dir"
                                              << "開けません（" + folder;
        QTest::newRow("label save, no folder") << "save"
                                               << "no/x.cdb"
                                               << "書き込めません（" + missing;
        QTest::newRow("label save, a folder") << "save"
                                              << "dir"
                                              << "書き込めません（" + folder;
        QTest::newRow("csv import, no file") << "import"
                                             << "none.csv"
                                             << "開けません（" + missing;
        QTest::newRow("csv export, no folder") << "export"
                                               << "no/x.csv"
                                               << "書き込めません（" + missing;
        QTest::newRow("database, no folder") << "database"
                                             << "no/Tavodb.mdb"
                                             << "データベースファイルを開けません";
    }
    void reasons()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("dir"));
        const QString path = m_dir.filePath(name);

        LabelDocument doc;
        RunState state;
        NewDocument(doc, state);
        state.strPath = m_dir.path() + QLatin1Char('/');
        state.strFileName = name;
        ScriptedMessageBoxes messages;
        QString message;
        if (action == QLatin1String("load"))
            message = messageOf([&] { LoadLabelFile(doc, state, messages); });
        else if (action == QLatin1String("save"))
            message = messageOf([&] { SaveLabelFile(doc, state); });
        else if (action == QLatin1String("import"))
            message =
                messageOf([&] { CsvExchange::importFile(doc, path, QStringLiteral("\r\n")); });
        else if (action == QLatin1String("export"))
            message = messageOf([&] { CsvExchange::exportFile(doc, path); });
        else
            message = messageOf([&] { LabelDatabase::createEmpty(path); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY2(message.contains(path), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(tst_FailureReasons)
#include "tst_FailureReasons.moc"
