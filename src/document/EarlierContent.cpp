/*
 * Guards a write in place with a record on disk. keep() stores the earlier content and a digest of
 * the new before the write, and drop() removes the record afterwards. After a crash, torn()
 * compares each file with both states and returns those matching neither, for restore() or
 * setAside() to settle.
 */
#include "document/EarlierContent.h"

#include "document/WholeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <unistd.h>

namespace tavori::EarlierContent {

namespace {
const QByteArray kHead = "TAVORI earlier content\n";
const QString kSuffix = QStringLiteral(".kept");

QByteArray digest(const QByteArray& bytes)
{
    // Hex digits hold no line break, so the digest can stand on a line of its own.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

struct Record
{
    QString path;
    QByteArray newDigest;
    QByteArray earlier;
};

// The head line, the file's path (percent-encoded, since a name may hold a line
// break), the digest of the new content, then the earlier content as it was.
std::optional<Record> readRecord(const QString& record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = file.readAll();
    if (!all.startsWith(kHead))
        return std::nullopt;
    // Only the two line breaks after the head are looked for; those in the earlier content are
    // left as data.
    const qsizetype pathEnd = all.indexOf('\n', kHead.size());
    const qsizetype digestEnd = pathEnd < 0 ? -1 : all.indexOf('\n', pathEnd + 1);
    if (digestEnd < 0)
        return std::nullopt;
    Record r;
    r.path = QFile::decodeName(
        QByteArray::fromPercentEncoding(all.mid(kHead.size(), pathEnd - kHead.size())));
    r.newDigest = all.mid(pathEnd + 1, digestEnd - pathEnd - 1);
    r.earlier = all.mid(digestEnd + 1);
    return r;
}
} // namespace

QString folder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/TAVORI/earlier");
}

QString keep(const QString& path, const QByteArray& earlier, const QByteArray& bytes)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir))
        return {};
    const QString record = QStringLiteral("%1/write-%2-%3%4")
                               .arg(dir)
                               .arg(QCoreApplication::applicationPid())
                               .arg(QDateTime::currentMSecsSinceEpoch())
                               .arg(kSuffix);
    // Absolute, because the next start may have another working directory.
    const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    QSaveFile file(record);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(kHead + absolute.toPercentEncoding() + '\n' + digest(bytes) + '\n' + earlier);
    // The order matters: flush empties Qt's buffer, fsync puts the bytes on the disk, and commit
    // gives the record its final name. A record returned to the caller is therefore complete
    // before the file is overwritten.
    if (!file.flush() || ::fsync(file.handle()) != 0 || !file.commit())
        return {};
    return record;
}

void drop(const QString& record)
{
    if (!record.isEmpty())
        QFile::remove(record);
}

QList<Kept> torn()
{
    QList<Kept> out;
    QDir dir(folder());
    // The pattern must match the end of the name, which leaves out records renamed by setAside().
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files)) {
        const QString record = dir.filePath(name);
        const std::optional<Record> r = readRecord(record);
        if (!r)
            continue;
        // A file that cannot be read also counts as torn, so its record is kept and offered.
        const WholeFile now = WholeFile::read(r->path);
        // Untouched yet, or written to the end: nothing was torn.
        if (now.error.isEmpty() && (now.bytes == r->earlier || digest(now.bytes) == r->newDigest)) {
            drop(record);
            continue;
        }
        out.append(Kept{record, r->path, r->earlier});
    }
    return out;
}

QString restore(const Kept& kept)
{
    const QString error = WholeFile::write(kept.path, kept.earlier);
    // Dropped only after a successful write; otherwise the record remains the source for another
    // attempt.
    if (error.isEmpty())
        drop(kept.record);
    return error;
}

void setAside(const Kept& kept)
{
    // The name now ends in ".kept.declined", which torn() does not list.
    QFile::rename(kept.record, kept.record + QStringLiteral(".declined"));
}

} // namespace tavori::EarlierContent
