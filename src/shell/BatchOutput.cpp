#include "shell/BatchOutput.h"

#include "document/WholeFile.h"

#include <QFile>
#include <filesystem>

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

QString outputOverInput(const QString& output, const QString& argument)
{
    if (output == QLatin1String("-") || output.isEmpty() || argument.isEmpty())
        return {};
    // The same file by device and inode: a symbolic link, a hard link or
    // another spelling of the path all count.
    std::error_code error;
    const bool same = std::filesystem::equivalent(
        std::filesystem::path(QFile::encodeName(output).toStdString()),
        std::filesystem::path(QFile::encodeName(argument).toStdString()), error);
    if (error || !same)
        return {};
    return QStringLiteral("%1 は読み込むラベルファイル %2 と同じファイルです。"
                          "ラベルファイルを上書きしないよう、別の出力先を指定してください。")
        .arg(output, argument);
}

} // namespace tavori
