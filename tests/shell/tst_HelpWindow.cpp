#include "shell/Commands.h"
#include "shell/HelpWindow.h"
#include "shell/frmMain.h"
#include "support/TestWindow.h"

#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace tavori;

class tst_HelpWindow : public QObject
{
    Q_OBJECT
private slots:
    void commandOpensOneWindowAtFirstTopic();
    void f1InEveryWindow();
    void f1OpensTheDialogsOwnPage_data();
    void f1OpensTheDialogsOwnPage();
    void everyTopicAndLinkResolves();
    void everyMenuItemHasATopic();
};

namespace {
QString resourcePath(const QUrl& url)
{
    return QLatin1Char(':') + url.path();
}

QSet<QString> anchorsOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QSet<QString> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames())
                out << name;
        }
    }
    return out;
}

QString pageText(const QUrl& url)
{
    QFile page(resourcePath(url));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

QStringList linksOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty())
                out << href;
        }
    }
    return out;
}
} // namespace

void tst_HelpWindow::commandOpensOneWindowAtFirstTopic()
{
    test::TestWindow x(test::Start::Up);
    frmMain& w = x.window;
    QVERIFY(!w.findChild<HelpWindow*>());

    runCommand(w, Command::Help);
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    const QList<HelpTopic> topics = HelpWindow::topics();
    QCOMPARE(help->currentUrl(), topics.first().url);
    QCOMPARE(help->lstTopics->currentRow(), 0);
    QVERIFY(help->txtHelp->toPlainText().contains(QStringLiteral("TAVORI")));

    // Choosing a topic from the list shows it; a link in the page moves the list.
    help->lstTopics->setCurrentRow(3);
    QCOMPARE(help->currentUrl(), topics.at(3).url);
    help->txtHelp->setSource(topics.at(5).url);
    QCOMPARE(help->lstTopics->currentRow(), 5);

    // Again, and after closing it: the same window, back at the first topic.
    help->close();
    runCommand(w, Command::Help);
    QCOMPARE(w.findChildren<HelpWindow*>().size(), 1);
    QCOMPARE(w.findChild<HelpWindow*>(), help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentUrl(), topics.first().url);
    QCOMPARE(help->lstTopics->currentRow(), 0);
    QVERIFY(x.messages.shown.isEmpty());
}

// F1 opens the help from a dialog as from the main window, and the viewer
// then stands over the dialog so that it can be read and scrolled.
void tst_HelpWindow::f1InEveryWindow()
{
    test::TestWindow x(test::Start::Up);
    frmMain& w = x.window;
    w.show();
    QDialog dialog(&w);
    auto* box = new QLineEdit(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(box, Qt::Key_F1);
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowModality(), Qt::ApplicationModal);
    QCOMPARE(help->currentUrl(), HelpWindow::topics().first().url);
    QVERIFY(dialog.isVisible());

    // F1 in the viewer itself opens nothing more; over the main window it is
    // a window beside it again.
    QTest::keyClick(help->txtHelp, Qt::Key_F1);
    QCOMPARE(w.findChildren<HelpWindow*>().size(), 1);
    help->close();
    dialog.close();
    runCommand(w, Command::Help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowModality(), Qt::NonModal);
}

void tst_HelpWindow::f1OpensTheDialogsOwnPage_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("page");
    QTest::newRow("title") << "frmTitle"
                           << "title.html";
    QTest::newRow("index") << "frmSong"
                           << "song.html";
    QTest::newRow("standard text") << "frmHyoujun"
                                   << "hyoujun.html";
    QTest::newRow("spine") << "frmRear"
                           << "rear.html";
    QTest::newRow("layout") << "frmLayout"
                            << "layout.html";
    QTest::newRow("file selection") << "frmFilesel"
                                    << "filesel.html";
    QTest::newRow("about") << "frmAbout"
                           << "about.html#about";
    QTest::newRow("database") << "frmDataBase"
                              << "database.html";
    QTest::newRow("music") << "frmMusic"
                           << "music.html";
    QTest::newRow("calibration") << "frmCalibrate"
                                 << "printshop.html#calibrate";
    QTest::newRow("print preview") << "frmPreview"
                                   << "printshop.html#preview";
    // A window over a dialog (a chooser it opened) is helped by its page.
    QTest::newRow("over the title") << "frmTitle/chooser"
                                    << "title.html";
    QTest::newRow("unknown") << "someWindow"
                             << "index.html";
}

void tst_HelpWindow::f1OpensTheDialogsOwnPage()
{
    QFETCH(QString, form);
    QFETCH(QString, page);
    test::TestWindow x(test::Start::Up);
    frmMain& w = x.window;
    w.show();
    const QStringList names = form.split(QLatin1Char('/'));
    QDialog dialog(&w);
    dialog.setObjectName(names.first());
    QDialog over(&dialog);
    over.setObjectName(names.value(1));
    QDialog& front = names.size() > 1 ? over : dialog;
    auto* box = new QLineEdit(&front);
    dialog.show();
    front.show();
    QVERIFY(QTest::qWaitForWindowExposed(&front));
    QTest::keyClick(box, Qt::Key_F1);
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help);
    QCOMPARE(help->currentUrl(), QUrl(QStringLiteral("qrc:/help/") + page));
    // The list shows the page's own topic.
    const QList<HelpTopic> topics = HelpWindow::topics();
    QVERIFY(help->lstTopics->currentRow() >= 0);
    QCOMPARE(topics.at(help->lstTopics->currentRow()).url.adjusted(QUrl::RemoveFragment),
             help->currentUrl().adjusted(QUrl::RemoveFragment));
    // The page exists and, with a section, has it.
    QVERIFY(!help->txtHelp->toPlainText().trimmed().isEmpty());
    if (help->currentUrl().hasFragment())
        QVERIFY(anchorsOf(pageText(help->currentUrl())).contains(help->currentUrl().fragment()));
    // The help command itself still opens the contents.
    help->close();
    front.close();
    dialog.close();
    runCommand(w, Command::Help);
    QCOMPARE(help->currentUrl(), topics.first().url);
}

void tst_HelpWindow::everyTopicAndLinkResolves()
{
    const QList<HelpTopic> topics = HelpWindow::topics();
    // The contents page and at least one topic per command and dialog.
    QVERIFY2(topics.size() >= 15, qPrintable(QString::number(topics.size())));
    QSet<QString> listed;
    for (const HelpTopic& topic : topics) {
        QVERIFY2(!topic.title.trimmed().isEmpty(), qPrintable(topic.url.toString()));
        QFile page(resourcePath(topic.url));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(topic.url.toString()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(QStringLiteral("<h1>")));
        listed << resourcePath(topic.url);
        for (const QString& href : linksOf(html)) {
            const QUrl target = topic.url.resolved(QUrl(href));
            QCOMPARE(target.scheme(), QStringLiteral("qrc"));
            QVERIFY2(QFile::exists(resourcePath(target)),
                     qPrintable(topic.url.toString() + " -> " + href));
            // A link to a section lands on it, not at the top of the page.
            if (target.hasFragment())
                QVERIFY2(anchorsOf(pageText(target)).contains(target.fragment()),
                         qPrintable(topic.url.toString() + " -> " + href));
        }
    }
    // Every page that is built in can be reached from the topic list.
    QDirIterator it(QStringLiteral(":/help"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QVERIFY2(listed.contains(file), qPrintable(file));
    }
}

// The contents name each command as its menu shows it, without the access key.
void tst_HelpWindow::everyMenuItemHasATopic()
{
    test::TestWindow x(test::Start::Up);
    QHash<QString, QUrl> byTitle;
    for (const HelpTopic& topic : HelpWindow::topics())
        byTitle.insert(topic.title, topic.url);

    int items = 0;
    for (QAction* menuAction : x.window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        QVERIFY(menu);
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            ++items;
            QString caption = item->text();
            QVERIFY2(caption.startsWith(QLatin1Char('&')) && caption.at(2) == QLatin1Char('/'),
                     qPrintable(caption));
            caption = caption.mid(3);
            QVERIFY2(byTitle.contains(caption), qPrintable(caption));
            // The topic's page tells which menu item opens it.
            QVERIFY2(pageText(byTitle.value(caption)).contains(caption), qPrintable(caption));
        }
    }
    QVERIFY(items >= 20);
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_HelpWindow.moc"
