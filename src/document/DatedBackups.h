#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tavori {

// Beside backup.cdb, which the next backup replaces, every backup is also kept
// as a copy of its own in ~/.local/state/TAVORI/backups/ (under XDG_STATE_HOME
// when that is set), named by the time it was written; the newest 20 stay.
// A run of the window leaves a mark there while it runs, taken away when it
// leaves with its backup written, so that the next start knows when the last
// run ended by a signal, a crash or a backup that failed.
namespace DatedBackups {

constexpr int kKept = 20;

struct Entry
{
    QString path;
    QDateTime written;
};

// The folder of the copies.
QString folder();

// Keeps bytes as the newest copy and lets the oldest beyond kKept go. A copy
// the same as the newest is not written again. Returns why it failed, empty
// when kept.
QString keep(const QByteArray& bytes);

// The copies, newest first.
QList<Entry> list();

// Whether a run before this one ended without its mark taken away (and is no
// longer running); the marks of such runs are taken away. Call it once, before
// beginRun().
bool lastRunEndedBadly();
// Leaves the mark of this run.
void beginRun();
// Takes the mark of this run away: it left with its backup written.
void endRun();

} // namespace DatedBackups

} // namespace tavori
