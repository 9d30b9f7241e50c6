#include "document/CommandLineArgument.h"

#include <QTest>

using namespace tavori;

class tst_CommandLineArgument : public QObject
{
    Q_OBJECT
private slots:
    void takeArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name") << "a.cdb"
                                   << ""
                                   << "a.cdb";
        QTest::newRow("absolute") << "/home/u/labels/a.cdb"
                                  << "/home/u/labels/"
                                  << "a.cdb";
        QTest::newRow("relative") << "labels/my label.cdb"
                                  << "labels/"
                                  << "my label.cdb";
        QTest::newRow("root") << "/a.cdb"
                              << "/"
                              << "a.cdb";
        QTest::newRow("directory only") << "labels/"
                                        << "labels/"
                                        << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void takeArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QFETCH(QString, name);
        RunState state;
        state.strPath = QStringLiteral("old/");
        state.strFileName = QStringLiteral("old.cdb");
        tavori::takeArgument(argument, state);
        QCOMPARE(state.strPath, path);
        QCOMPARE(state.strFileName, name);
        QCOMPARE(state.labelFilePath(), argument);
    }
};

QTEST_GUILESS_MAIN(tst_CommandLineArgument)
#include "tst_CommandLineArgument.moc"
