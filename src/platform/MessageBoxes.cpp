/*
 * Carries a Message to a person, a script or standard error and brings back one MsgAnswer. The Qt
 * version picks a window to stand over, fills a QMessageBox from the message and blocks until it
 * is closed. The other two append the message to their shown list and return at once, so callers
 * run the same path without a desktop.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace tavori {

QString applicationTitle()
{
    return QStringLiteral("TAVORI");
}

void QtMessageBoxes::setParent(QWidget* parent)
{
    m_parent = parent;
}

QWidget* QtMessageBoxes::owner() const
{
    // A modal dialog comes first because it blocks the windows beneath it. The fallback is a
    // QPointer, so it reads as null once that window is destroyed, and the box then has no parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_parent;
}

MsgAnswer QtMessageBoxes::show(const Message& message)
{
    QMessageBox box(owner());
    box.setWindowTitle(message.title.isEmpty() ? applicationTitle() : message.title);
    box.setText(message.text);
    if (!message.detail.isEmpty())
        box.setInformativeText(message.detail);
    switch (message.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (message.buttons) {
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.setObjectName(QStringLiteral("TavoriMessageBox"));
    // The Cancel button has no case of its own and lands in the default, where the button set
    // decides the answer.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        // The close box or Escape.
        return message.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

MsgAnswer ScriptedMessageBoxes::show(const Message& message)
{
    shown.append(message);
    if (answers.isEmpty())
        return message.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    // Queued answers are returned as they are, without a check against the message's buttons, so a
    // script must queue them in the order the messages appear.
    return answers.dequeue();
}

QStringList ScriptedMessageBoxes::texts() const
{
    QStringList out;
    for (const Message& m : shown)
        out.append(m.text);
    return out;
}

MsgAnswer StderrMessageBoxes::show(const Message& message)
{
    shown.append(message);
    QByteArray line = message.text.trimmed().toUtf8();
    // Title "A", text "b" and detail "c" print as "A: b" with "c" on a second line; an untitled
    // message gets no prefix.
    if (!message.title.isEmpty())
        line = message.title.toUtf8() + ": " + line;
    if (!message.detail.isEmpty())
        line += '\n' + message.detail.trimmed().toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    return message.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

} // namespace tavori
