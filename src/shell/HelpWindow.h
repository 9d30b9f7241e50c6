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

    void showTopic(int index);
    QUrl currentUrl() const;

    QListWidget* lstTopics;
    QTextBrowser* txtHelp;

private:
    void sourceChanged(const QUrl& url);

    QList<HelpTopic> m_topics;
};

} // namespace tavori
