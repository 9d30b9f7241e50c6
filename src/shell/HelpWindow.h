#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace tavori {

struct HelpTopic
{
    QUrl url;
    QString title;
};

// The program's help: the built-in Japanese pages, with the list of topics on
// the left and the page on the right.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The contents page first, then each topic it links to, in its order.
    static QList<HelpTopic> topics();

    // The page that explains a window of the program: the dialog's own page
    // for a dialog (or for a window over one, such as a chooser it opened),
    // the contents for the main window and anything else.
    static QUrl pageFor(const QWidget* window);

    void showTopic(int index);
    void showPage(const QUrl& url);
    QUrl currentUrl() const;

    QListWidget* lstTopics;
    QTextBrowser* txtHelp;

private:
    void sourceChanged(const QUrl& url);

    QList<HelpTopic> m_topics;
};

} // namespace tavori
