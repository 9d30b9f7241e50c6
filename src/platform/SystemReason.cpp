#include "platform/SystemReason.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace tavori {

namespace {
struct Reason
{
    int error; // the errno it stands for, 0 for texts that have none
    const char* english;
    const char* japanese;
};

// The texts of glibc's strerror, of Qt's own file engine and of SQLite that
// stand for the common failures. Qt says "is a directory" in three ways.
const std::array<Reason, 18> kReasons{{
    {ENOENT, "No such file or directory", "ファイルまたはフォルダーがありません"},
    {ENOTDIR, "Not a directory", "パスの途中がフォルダーではありません"},
    {EACCES, "Permission denied", "アクセスが許可されていません"},
    {EPERM, "Operation not permitted", "アクセスが許可されていません"},
    {EROFS, "Read-only file system", "読み取り専用の場所です"},
    {EISDIR, "Is a directory", "ファイルではなくフォルダーです"},
    {0, "Filename refers to a directory", "ファイルではなくフォルダーです"},
    {0, "file to open is a directory", "ファイルではなくフォルダーです"},
    {ENOSPC, "No space left on device", "ディスクの空き容量が足りません"},
    {EDQUOT, "Disk quota exceeded", "ディスクの空き容量が足りません"},
    {EFBIG, "File too large", "ファイルが大きすぎます"},
    {EPIPE, "Broken pipe", "受け取るプログラムが終わっています"},
    {0, "database or disk is full", "ディスクの空き容量が足りません"},
    {0, "unable to open database file", "データベースファイルを開けません"},
    {0, "attempt to write a readonly database", "読み取り専用のため書き込めません"},
    {0, "access permission denied", "アクセスが許可されていません"},
    {0, "file is not a database", "データベースのファイルではありません"},
    {0, "database disk image is malformed", "データベースのファイルが壊れています"},
}};
} // namespace

QString readableReason(const QString& systemText)
{
    const QString text = systemText.trimmed();
    if (text.isEmpty())
        return systemText;
    for (const Reason& r : kReasons) {
        if (text.compare(QLatin1String(r.english), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(r.japanese);
    }
    // The system words its reasons in the desktop's language (glibc speaks
    // Japanese under ja_JP), so the reason is also compared with what the
    // system says for each common failure in the running locale.
    for (const Reason& r : kReasons) {
        if (r.error != 0 && text == QString::fromLocal8Bit(std::strerror(r.error)))
            return QString::fromUtf8(r.japanese);
    }
    return systemText;
}

QString reasonOfError(int error)
{
    for (const Reason& r : kReasons) {
        if (r.error != 0 && r.error == error)
            return QString::fromUtf8(r.japanese);
    }
    return readableReason(QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace tavori
