/*
 * Shows the built-in help pages in a browser next to a list of topics. The topics are read from
 * the links of the contents page, so that page alone decides what is listed and in which order.
 * Choosing a row sets the browser's source, and a source change from a link, showPage or showTopic
 * comes back through sourceChanged to move the list's highlight. pageFor is independent of an open
 * help window and turns a window of the program into the address of its page.
 */
#include "shell/HelpWindow.h"

#include <QFile>
#include <QFont>
#include <QListWidget>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

// The help pages live in a static library; the resource has to be pulled in by name.
static void initHelpResource()
{
    // Must stay outside every namespace: the macro declares the resource's init function where it
    // is used, and inside tavori the linker would not find it.
    Q_INIT_RESOURCE(help);
}

namespace tavori {

namespace {
const QUrl contentsUrl(QStringLiteral("qrc:/help/index.html"));

QString readPage(const QUrl& url)
{
    // The resource path is a colon and the URL's path, so qrc:/help/index.html opens
    // :/help/index.html. A page that cannot be opened reads as empty text.
    QFile f(QLatin1Char(':') + url.path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

QList<HelpTopic> HelpWindow::topics()
{
    // The static runs the registration once, before the first page is read.
    static const bool registered = (initHelpResource(), true);
    Q_UNUSED(registered);
    QTextDocument contents;
    contents.setHtml(readPage(contentsUrl));
    // The contents page is entered before any link, so the list has a first topic even when that
    // page could not be read.
    QList<HelpTopic> out{{contentsUrl, contents.metaInformation(QTextDocument::DocumentTitle)}};
    for (QTextBlock block = contents.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            const QUrl url = contentsUrl.resolved(QUrl(href));
            // A repeated link keeps its first title. The fragment counts in the comparison, so two
            // sections of one page are separate topics.
            const bool known = std::any_of(out.cbegin(), out.cend(),
                                           [&](const HelpTopic& t) { return t.url == url; });
            if (!known)
                out.append({url, fragment.text()});
        }
    }
    return out;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_topics(topics())
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("TAVORI ヘルプ"));
    resize(860, 680);

    auto* splitter = new QSplitter(this);
    lstTopics = new QListWidget(splitter);
    lstTopics->setObjectName(QStringLiteral("lstTopics"));
    for (const HelpTopic& topic : std::as_const(m_topics))
        lstTopics->addItem(topic.title);
    txtHelp = new QTextBrowser(splitter);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setOpenExternalLinks(false);
    // The desktop's sans face has no kana; one Japanese face for the whole page
    // keeps Latin letters, digits and kana the same height and spacing.
    QFont face = txtHelp->font();
    face.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    face.setPointSizeF(10.5);
    txtHelp->setFont(face);
    txtHelp->document()->setDefaultFont(face);
    lstTopics->setFont(face);
    txtHelp->document()->setDocumentMargin(12);
    // The style sheet applies only to HTML loaded after it is set, so it has to come before
    // showTopic(0).
    txtHelp->document()->setDefaultStyleSheet(
        QStringLiteral("h1 { font-size: x-large; margin-bottom: 8px; }"
                       "h2 { font-size: large; margin-top: 14px; margin-bottom: 4px; }"
                       "p, li { line-height: 140%; }"
                       "table { border-collapse: collapse; margin-top: 4px; }"
                       // What stands on a fixed colour takes a fixed text
                       // colour; the rest follows the desktop's scheme.
                       "th { background-color: #ffff80; color: #000000; text-align: left; }"
                       "td, th { padding: 4px; border: 1px solid #c0c0c0; }"
                       "pre { font-family: IPAGothic; background-color: #f0f0f0; color: #000000; }"
                       "p.nav { margin-top: 16px; }"));
    splitter->addWidget(lstTopics);
    splitter->addWidget(txtHelp);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 620});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Row -1, no selection, is ignored, and a row whose page is already shown does not load it
    // again.
    connect(lstTopics, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < m_topics.size() && m_topics[row].url != currentUrl())
            txtHelp->setSource(m_topics[row].url);
    });
    // Connected before the first page is loaded, so that page's row is highlighted too.
    connect(txtHelp, &QTextBrowser::sourceChanged, this, &HelpWindow::sourceChanged);
    showTopic(0);
}

QUrl HelpWindow::pageFor(const QWidget* window)
{
    static const struct
    {
        const char* form;
        const char* page;
    } pages[] = {
        {"frmTitle", "title.html"},
        {"frmSong", "song.html"},
        {"frmHyoujun", "hyoujun.html"},
        {"frmRear", "rear.html"},
        {"frmLayout", "layout.html"},
        {"frmFilesel", "filesel.html"},
        {"frmAbout", "about.html#about"},
        {"frmDataBase", "database.html"},
        {"frmMusic", "music.html"},
        {"frmPreview", "printshop.html#preview"},
        {"frmCalibrate", "printshop.html#calibrate"},
    };
    // Climbs from window to parent window until a name matches. A message box over frmSong has no
    // entry of its own, so it gets song.html; with no match, or null, the contents page is
    // returned.
    for (const QWidget* w = window; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QString name = w->objectName();
        for (const auto& p : pages) {
            if (name == QLatin1String(p.form))
                return contentsUrl.resolved(QUrl(QString::fromLatin1(p.page)));
        }
    }
    return contentsUrl;
}

void HelpWindow::showPage(const QUrl& url)
{
    txtHelp->setSource(url);
}

void HelpWindow::showTopic(int index)
{
    if (index < 0 || index >= m_topics.size())
        return;
    txtHelp->setSource(m_topics[index].url);
}

QUrl HelpWindow::currentUrl() const
{
    return txtHelp->source();
}

void HelpWindow::sourceChanged(const QUrl& url)
{
    // Following a link in a page keeps the topic list on the page shown: the
    // topic of that very section, else the first topic on that page.
    const QUrl page = url.adjusted(QUrl::RemoveFragment);
    // Stays -1 when no topic fits, which leaves the list without a current row.
    int row = -1;
    for (int i = 0; i < m_topics.size() && row < 0; ++i) {
        if (m_topics[i].url == url)
            row = i;
    }
    for (int i = 0; i < m_topics.size() && row < 0; ++i) {
        if (m_topics[i].url.adjusted(QUrl::RemoveFragment) == page)
            row = i;
    }
    // Without the block, the row change would load the topic's own address. After a link to a
    // section that is matched only by its page, the browser would jump away from that section.
    const QSignalBlocker block(lstTopics);
    lstTopics->setCurrentRow(row);
}

} // namespace tavori
