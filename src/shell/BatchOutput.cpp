#include "shell/BatchOutput.h"

#include "document/WholeFile.h"

namespace tavori {

QString writeBatchOutput(const QString& output, const QByteArray& bytes)
{
    if (output == QLatin1String("-"))
        return WholeFile::writeStandardOutput(bytes);
    WholeFile::WriteOptions options;
    options.inPlaceWhenFolderRefuses = false;
    options.waitForReader = true;
    const QString error = WholeFile::write(output, bytes, options);
    return error.isEmpty() ? error : QStringLiteral("%1 に%2").arg(output, error);
}

} // namespace tavori
