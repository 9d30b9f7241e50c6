#include "document/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavori {

WholeFile WholeFile::read(const QString& path)
{
    WholeFile out;
    const QFileInfo info(path);
    if (info.isDir()) {
        out.error = QStringLiteral("cannot be opened: it is a directory");
        return out;
    }
    if (info.exists() && !info.isFile()) {
        out.error = QStringLiteral("cannot be opened: it is not a regular file");
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return out;
    }
    out.bytes = file.read(kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        out.error = QStringLiteral("cannot be read: %1").arg(file.errorString());
    } else if (out.bytes.size() > kMaxBytes) {
        out.error = QStringLiteral("is larger than %1 MiB, too large for a file of this program")
                        .arg(kMaxBytes / (1024 * 1024));
    }
    if (!out.error.isEmpty())
        out.bytes.clear();
    return out;
}

QString WholeFile::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot be written: %1").arg(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot be written: %1").arg(why);
    }
    return {};
}

} // namespace tavori
