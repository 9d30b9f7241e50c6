/*
 * Brings back earlier content in two ways. Dated backups, picked from a list or the newest one
 * offered, are read into a document apart and replace the label on screen once the read has
 * succeeded. Label files whose writing broke off are put back on disk through EarlierContent, with
 * no use of the session's document. Questions and failures go through the session's message boxes,
 * while messages from reading a backup go to a separate set.
 */
#include "shell/Commands.h"

#include "dialogs/frmBackups.h"
#include "document/DatedBackups.h"
#include "document/EarlierContent.h"
#include "document/LabelFile.h"
#include "document/NewDocument.h"
#include "shell/BatchModes.h"
#include "shell/BatchSession.h"
#include "shell/Session.h"
#include "shell/frmMain.h"

#include <QFileInfo>

namespace tavori {

namespace {
// Reads a backup into doc; the reason when it cannot be read.
QString readBackup(const QString& path, LabelDocument& doc, MessageBoxes& messages)
{
    // A state of its own takes the backup's folder and name, so the session's state keeps the
    // label's. "/home/u/b.cdb" is split into "/home/u/" and "b.cdb".
    RunState state;
    NewDocument(doc, state);
    const QFileInfo file(path);
    state.strPath = file.absolutePath() + QLatin1Char('/');
    state.strFileName = file.fileName();
    try {
        if (LoadLabelFile(doc, state, messages) != LoadOutcome::Read)
            return QStringLiteral("%1: 知らない版のファイルです。").arg(path);
    } catch (const LabelFileError& e) {
        return e.message();
    }
    return {};
}

// Cuts at the first CR and then at the first LF, so all three kinds of line end work: "A\r\nB"
// gives "A". A text that starts with a line break gives an empty string.
QString firstLine(const QString& text)
{
    return text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Puts the backup in the label on screen; the file name and folder the label
// is saved under stay as they were.
void restore(Session& s, const QString& path)
{
    // Read apart first: a read that fails halfway leaves the label on screen as it was.
    LabelDocument read;
    ScriptedMessageBoxes quiet;
    const QString error = readBackup(path, read, quiet);
    if (!error.isEmpty()) {
        Message message{QStringLiteral("バックアップを読み込めませんでした。"), QString(),
                        MsgIcon::Exclamation};
        message.detail = error;
        s.messages().show(message);
        return;
    }
    s.doc() = read;
    s.ShowSide();
}

// Given to the dialog as its way to draw a backup. It opens the file in a session of its own, side
// A, and returns a null image when that fails.
QImage drawBackup(const QString& path)
{
    BatchSession session;
    if (session.open(path, QStringLiteral("A")) != ExitDone)
        return {};
    return session.clientArea();
}
} // namespace

void cmdRestoreBackup(Session& s)
{
    QList<frmBackups::Item> items;
    for (const DatedBackups::Entry& entry : DatedBackups::list()) {
        LabelDocument doc;
        ScriptedMessageBoxes quiet;
        // The error is dropped on purpose of the list: an unreadable backup still gets its row,
        // and restore() gives the reason if it is chosen.
        readBackup(entry.path, doc, quiet);
        items.append({entry.path, entry.written, firstLine(doc.strTitle)});
    }
    if (items.isEmpty()) {
        s.messages().show(
            QStringLiteral("バックアップはまだありません。\n%1").arg(DatedBackups::folder()));
        return;
    }
    frmBackups dialog(items, drawBackup, s.window());
    if (s.modal().runModal(dialog) != QDialog::Accepted || dialog.chosen().isEmpty())
        return;
    restore(s, dialog.chosen());
}

void offerNewestBackup(Session& s)
{
    // The first entry is taken as the newest, so this relies on the order of list().
    const QList<DatedBackups::Entry> entries = DatedBackups::list();
    if (entries.isEmpty())
        return;
    LabelDocument doc;
    ScriptedMessageBoxes quiet;
    readBackup(entries.first().path, doc, quiet);
    Message message{QStringLiteral("前回の TAVORI は、ラベルを保存せずに終わりました"
                                   "（終了の指示、異常終了、またはバックアップの失敗）。\n"
                                   "最新のバックアップを開きますか？"),
                    QString(), MsgIcon::Question, MsgButtons::YesNo};
    const QString title = firstLine(doc.strTitle);
    // Both places are filled in one call, so a title that itself holds "%2" is shown as it is.
    message.detail = QStringLiteral("%1  %2").arg(
        entries.first().written.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
        title.isEmpty() ? QStringLiteral("（タイトルなし）") : title);
    if (s.messages().show(message) == MsgAnswer::Yes)
        restore(s, entries.first().path);
}

void offerEarlierContent(Session& s)
{
    for (const EarlierContent::Kept& kept : EarlierContent::torn()) {
        Message message{QStringLiteral("前回、%1 への書き込みが途中で止まりました。"
                                       "このファイルは壊れているおそれがあります。\n"
                                       "書き込む前の内容に戻しますか？")
                            .arg(kept.path),
                        QString(), MsgIcon::Exclamation, MsgButtons::YesNo};
        message.detail = QStringLiteral("書き込む前の内容は %1 に残っています。").arg(kept.record);
        // Any answer but yes passes the record to setAside() and goes on to the next file.
        if (s.messages().show(message) != MsgAnswer::Yes) {
            EarlierContent::setAside(kept);
            continue;
        }
        // An empty string means success. After a failure the message names the record that still
        // holds the old content, and the loop goes on.
        if (const QString error = EarlierContent::restore(kept); !error.isEmpty()) {
            Message failed{QStringLiteral("%1 を元に戻せませんでした。").arg(kept.path), QString(),
                           MsgIcon::Exclamation};
            failed.detail = QStringLiteral("%1\n書き込む前の内容は %2 に残っています。")
                                .arg(error, kept.record);
            s.messages().show(failed);
        }
    }
}

} // namespace tavori
