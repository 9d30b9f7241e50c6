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
        QTest::newRow("no host: the usual socket") << "postgresql:///labels"
                                                   << "localhost/labels"
                                                   << "";
        QTest::newRow("socket folder as a keyword")
            << "postgresql:///labels?host=/run/postgresql&user=shop"
            << "/run/postgresql/labels"
            << "shop";
        QTest::newRow("socket folder in the host") << "postgresql://shop@%2Frun%2Fpostgresql/labels"
                                                   << "/run/postgresql/labels"
                                                   << "shop";
        QTest::newRow("tls keywords")
            << "postgresql://shop@db.example/labels?sslmode=verify-full&sslrootcert=/etc/ca.crt"
            << "db.example/labels"
            << "shop";
        QTest::newRow("keyword form") << "host=db.example port=5433 dbname=labels user=shop"
                                      << "db.example:5433/labels"
                                      << "shop";
        QTest::newRow("password in the query")
            << "postgresql://shop@db.example/labels?password=secret"
            << ""
            << "";
        QTest::newRow("password keyword") << "host=db.example dbname=labels password=secret"
                                          << ""
                                          << "";
        QTest::newRow("unknown keyword") << "postgresql://shop@db.example/labels?secret=1"
                                         << ""
                                         << "";
        QTest::newRow("semicolon in a value")
            << "postgresql://shop@db.example/labels?application_name=a%3Bb"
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
            QVERIFY(server->keyword(QStringLiteral("password")).isEmpty());
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY2(error.contains(QStringLiteral("データベースサーバーの指定が正しくありません")),
                     qPrintable(error));
            QVERIFY(!error.contains(QStringLiteral("secret")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_DatabaseServer)
#include "tst_DatabaseServer.moc"
