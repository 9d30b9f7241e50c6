#include "document/database/DatabaseServer.h"

#include <QTest>

using namespace tavori;

class tst_DatabaseServer : public QObject
{
    Q_OBJECT
private slots:
    void fromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption"); // empty: refused
        QTest::addColumn<QString>("user");
        QTest::newRow("full") << "postgresql://shop@db.example:5433/labels"
                              << "db.example:5433/labels"
                              << "shop";
        QTest::newRow("usual port") << "postgres://shop@db.example/labels"
                                    << "db.example/labels"
                                    << "shop";
        QTest::newRow("no user") << "postgresql://127.0.0.1:6000/cds"
                                 << "127.0.0.1:6000/cds"
                                 << "";
        QTest::newRow("password") << "postgresql://shop:secret@db.example/labels"
                                  << ""
                                  << "";
        QTest::newRow("no database") << "postgresql://shop@db.example/"
                                     << ""
                                     << "";
        QTest::newRow("other scheme") << "mysql://shop@db.example/labels"
                                      << ""
                                      << "";
        QTest::newRow("no host") << "postgresql:///labels"
                                 << ""
                                 << "";
        QTest::newRow("options") << "postgresql://shop@db.example/labels?sslmode=disable"
                                 << ""
                                 << "";
        QTest::newRow("not a url") << "just words"
                                   << ""
                                   << "";
    }
    void fromUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QFETCH(QString, user);
        QString error;
        const auto server = DatabaseServer::fromUrl(url, &error);
        QCOMPARE(bool(server), !caption.isEmpty());
        if (server) {
            QCOMPARE(server->caption(), caption);
            QCOMPARE(server->user, user);
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY(error.contains(QStringLiteral("データベースサーバーの指定が正しくありません")));
            QVERIFY(!error.contains(QStringLiteral("secret")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_DatabaseServer)
#include "tst_DatabaseServer.moc"
