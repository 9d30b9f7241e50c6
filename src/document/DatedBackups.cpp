/*
 * Stores backups as files named by time and marks running processes by files named by process id,
 * both below one state folder. keep() adds a copy and then prunes, while list() turns the names
 * back into times. The run functions work on the marks alone. Nothing is cached in memory, so each
 * call sees the folders as they are.
 */
#include "document/DatedBackups.h"

#include "document/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tavori::DatedBackups {

namespace {
// Written by keep() and parsed by list(). Its fixed width is what makes name order time order.
const char* const kTimeFormat = "yyyyMMdd-HHmmss-zzz";
const QString kPrefix = QStringLiteral("backup-");
const QString kSuffix = QStringLiteral(".cdb");

QString stateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The XDG rules have a relative path ignored, as if the variable were not set.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/TAVORI");
}

QString runsFolder()
{
    return stateFolder() + QStringLiteral("/runs");
}

QStringList copyNames()
{
    QStringList names = QDir(folder()).entryList({kPrefix + QStringLiteral("*") + kSuffix},
                                                 QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    // The names hold the time in a fixed width, so the last in name order is the newest.
    std::reverse(names.begin(), names.end());
    return names;
}

bool running(qint64 pid)
{
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does but
    // belongs to another user. Zero and negative ids would address process groups, so they are
    // ruled out first.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
} // namespace

QString folder()
{
    return stateFolder() + QStringLiteral("/backups");
}

QString keep(const QByteArray& bytes)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        return QStringLiteral("フォルダー %1 を作れません。").arg(dir);
    const QStringList names = copyNames();
    if (!names.isEmpty()) {
        QFile newest(dir + QLatin1Char('/') + names.first());
        // Comparing sizes first saves reading a copy that cannot be equal.
        if (newest.open(QIODevice::ReadOnly) && newest.size() == bytes.size() &&
            newest.readAll() == bytes)
            return {};
    }
    QDateTime now = QDateTime::currentDateTime();
    QString path;
    // Two backups within the same millisecond get names a millisecond apart.
    do {
        path =
            dir + QLatin1Char('/') + kPrefix + now.toString(QLatin1String(kTimeFormat)) + kSuffix;
        now = now.addMSecs(1);
    } while (QFileInfo::exists(path));
    WholeFile::WriteOptions options;
    options.inPlaceWhenFolderRefuses = false;
    const QString error = WholeFile::write(path, bytes, options);
    if (!error.isEmpty())
        return QStringLiteral("%1: %2").arg(path, error);
    // Read again to include the new copy. With 21 names, newest first, only all[20] goes; a failed
    // write returns earlier and so removes none.
    const QStringList all = copyNames();
    for (qsizetype i = kKept; i < all.size(); ++i)
        QFile::remove(dir + QLatin1Char('/') + all[i]);
    return {};
}

QList<Entry> list()
{
    QList<Entry> out;
    const QString dir = folder();
    for (const QString& name : copyNames()) {
        // Of a 30-character name, 7 go for the prefix and 4 for the suffix, leaving the 19 of the
        // time.
        const QString stamp =
            name.mid(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        QDateTime written = QDateTime::fromString(stamp, QLatin1String(kTimeFormat));
        // The name filter accepts anything between prefix and suffix, so a copy renamed by hand is
        // dated by its last change.
        if (!written.isValid())
            written = QFileInfo(dir + QLatin1Char('/') + name).lastModified();
        out.append(Entry{dir + QLatin1Char('/') + name, written});
    }
    return out;
}

bool lastRunEndedBadly()
{
    bool badly = false;
    QDir runs(runsFolder());
    for (const QString& name : runs.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        // A run still going (this one too) has not ended at all.
        if (number && running(pid))
            continue;
        badly = true;
        // Removed so that the same run is not reported again at the next start.
        runs.remove(name);
    }
    return badly;
}

void beginRun()
{
    QDir().mkpath(runsFolder());
    QFile mark(runsFolder() + QLatin1Char('/') +
               QString::number(QCoreApplication::applicationPid()));
    // Opening creates the file; it stays empty, since its name says everything.
    if (mark.open(QIODevice::WriteOnly))
        mark.close();
}

void endRun()
{
    QFile::remove(runsFolder() + QLatin1Char('/') +
                  QString::number(QCoreApplication::applicationPid()));
}

} // namespace tavori::DatedBackups
