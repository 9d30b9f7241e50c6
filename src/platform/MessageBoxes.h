#pragma once

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>

class QWidget;

namespace tavori {

enum class MsgIcon
{
    None,
    Exclamation,
    Critical,
    Information,
    Question
};
enum class MsgButtons
{
    Ok,
    OkCancel,
    YesNo // No is the default button
};
enum class MsgAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

struct Message
{
    QString text;
    QString title; // empty: the application title is shown
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QString detail; // the reason behind the text, shown beneath it; may be empty
};

// The application title that a message box given no title of its own shows.
QString applicationTitle();

// Every message the program shows goes through this seam, so that tests can
// record and answer them and the batch modes can send them to standard error.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const Message& message) = 0;

    MsgAnswer show(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::Ok)
    {
        return show(Message{text, title, icon, buttons});
    }
};

// Real message boxes, modal over the active window of the program.
class QtMessageBoxes : public MessageBoxes
{
public:
    MsgAnswer show(const Message& message) override;

    // The window a message stands over when no window of the program is
    // active, as happens while the desktop has not yet handed the focus back
    // after a chooser closed; without it the message opens wherever the
    // desktop puts a window of its own.
    void setParent(QWidget* parent);
    // The window the next message stands over.
    QWidget* owner() const;

private:
    QPointer<QWidget> m_parent;
};

// Records every message and answers from a queue (once the queue is empty, with
// the first button: OK, or Yes).
class ScriptedMessageBoxes : public MessageBoxes
{
public:
    MsgAnswer show(const Message& message) override;

    QList<Message> shown;
    QQueue<MsgAnswer> answers;
    QStringList texts() const;
};

// For the batch modes: each message becomes a line on standard error, answered OK.
class StderrMessageBoxes : public MessageBoxes
{
public:
    MsgAnswer show(const Message& message) override;
    QList<Message> shown;
};

} // namespace tavori
