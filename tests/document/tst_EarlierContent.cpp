#include "document/EarlierContent.h"
#include "document/WholeFile.h"
#include "support/AsOrdinaryUser.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavori;

// A file written in place has its earlier content kept until the new content
// is on the disk; what a crash leaves is found, and put back, at the next start.
class tst_EarlierContent : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cache;
    std::optional<QTemporaryDir> m_dir;

    QStringList records() const { return QDir(EarlierContent::folder()).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cache.isValid());
        // The ordinary user the in-place writes run as keeps its copies here too.
        QVERIFY(QFile::setPermissions(m_cache.path(), QFile::Permissions(0x7777)));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    }
    void init()
    {
        QVERIFY(m_dir.emplace().isValid());
        QDir(EarlierContent::folder()).removeRecursively();
    }
    void cleanup()
    {
        QFile::setPermissions(m_dir->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_dir.reset();
    }

    // The write in place that ends keeps nothing behind, and wrote what it should.
    void writeInPlaceLeavesNoCopy()
    {
        const QString file = m_dir->filePath(QStringLiteral("card.cdb"));
        QVERIFY(test::writeAll(file, test::patternBytes(20 * 1024)));
        QVERIFY(QFile::setPermissions(file, QFile::Permissions(0x6666)));
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::Permissions(0x5555)));
        QVERIFY(QDir().mkpath(EarlierContent::folder()));
        QVERIFY(QFile::setPermissions(EarlierContent::folder().section('/', 0, -2),
                                      QFile::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(EarlierContent::folder(), QFile::Permissions(0x7777)));
        {
            test::AsOrdinaryUser user;
            if (!user.ok())
                TAVORI_SKIP("root could not step down to the user nobody");
            QCOMPARE(WholeFile::write(file, "new content"), QString());
        }
        QCOMPARE(test::readAll(file), QByteArray("new content"));
        QCOMPARE(records(), QStringList());
    }

    // After a crash the record stays: the file is offered when it holds
    // neither its earlier nor its new content, and put back as it was.
    void tornFileIsFoundAndPutBack_data()
    {
        QTest::addColumn<QByteArray>("left"); // what the crash left in the file
        QTest::addColumn<bool>("torn");
        QTest::newRow("new and old bytes mixed")
            << QByteArray("new contENT OF THE EARLIER") << true;
        QTest::newRow("not yet touched") << QByteArray("THE EARLIER CONTENT") << false;
        QTest::newRow("written to the end") << QByteArray("new content") << false;
    }
    void tornFileIsFoundAndPutBack()
    {
        QFETCH(QByteArray, left);
        QFETCH(bool, torn);
        const QString file = m_dir->filePath(QStringLiteral("card.cdb"));
        const QByteArray earlier("THE EARLIER CONTENT");
        const QString record = EarlierContent::keep(file, earlier, "new content");
        QVERIFY(!record.isEmpty());
        QVERIFY(test::writeAll(file, left));

        const QList<EarlierContent::Kept> found = EarlierContent::torn();
        QCOMPARE(found.size(), torn ? 1 : 0);
        if (!torn) {
            QCOMPARE(records(), QStringList());
            return;
        }
        QCOMPARE(found.first().path, QFileInfo(file).absoluteFilePath());
        QCOMPARE(found.first().earlier, earlier);
        QCOMPARE(EarlierContent::restore(found.first()), QString());
        QCOMPARE(test::readAll(file), earlier);
        QVERIFY(EarlierContent::torn().isEmpty());
    }

    void declinedCopyStaysButIsNotOfferedAgain()
    {
        const QString file = m_dir->filePath(QStringLiteral("card.cdb"));
        QVERIFY(!EarlierContent::keep(file, "earlier", "new").isEmpty());
        QVERIFY(test::writeAll(file, "torn"));
        const QList<EarlierContent::Kept> found = EarlierContent::torn();
        QCOMPARE(found.size(), 1);
        EarlierContent::setAside(found.first());
        QVERIFY(EarlierContent::torn().isEmpty());
        QCOMPARE(records().size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_EarlierContent)
#include "tst_EarlierContent.moc"
