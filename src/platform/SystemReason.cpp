#include "platform/SystemReason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tavori {

namespace {
// The texts of glibc's strerror, of Qt's own file engine and of SQLite that
// stand for the common failures. Qt says "is a directory" in three ways.
const std::array<std::pair<const char*, const char*>, 14> kReasons{{
    {"No such file or directory", "ファイルまたはフォルダーがありません"},
    {"Not a directory", "パスの途中がフォルダーではありません"},
    {"Permission denied", "アクセスが許可されていません"},
    {"Operation not permitted", "アクセスが許可されていません"},
    {"Read-only file system", "読み取り専用の場所です"},
    {"Is a directory", "ファイルではなくフォルダーです"},
    {"Filename refers to a directory", "ファイルではなくフォルダーです"},
    {"file to open is a directory", "ファイルではなくフォルダーです"},
    {"No space left on device", "ディスクの空き容量が足りません"},
    {"Disk quota exceeded", "ディスクの空き容量が足りません"},
    {"database or disk is full", "ディスクの空き容量が足りません"},
    {"unable to open database file", "データベースファイルを開けません"},
    {"attempt to write a readonly database", "読み取り専用のため書き込めません"},
    {"access permission denied", "アクセスが許可されていません"},
}};

const std::array<std::pair<int, const char*>, 8> kCodes{{
    {ENOENT, "ファイルまたはフォルダーがありません"},
    {ENOTDIR, "パスの途中がフォルダーではありません"},
    {EACCES, "アクセスが許可されていません"},
    {EPERM, "アクセスが許可されていません"},
    {EROFS, "読み取り専用の場所です"},
    {EISDIR, "ファイルではなくフォルダーです"},
    {ENOSPC, "ディスクの空き容量が足りません"},
    {EDQUOT, "ディスクの空き容量が足りません"},
}};
} // namespace

QString readableReason(const QString& systemText)
{
    const QString text = systemText.trimmed();
    if (text.isEmpty())
        return systemText;
    for (const auto& [english, japanese] : kReasons) {
        if (text.compare(QLatin1String(english), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(japanese);
    }
    // The system words its reasons in the desktop's language (glibc speaks
    // Japanese under ja_JP), so the reason is also compared with what the
    // system says for each common failure in the running locale.
    for (const auto& [code, japanese] : kCodes) {
        if (text == QString::fromLocal8Bit(std::strerror(code)))
            return QString::fromUtf8(japanese);
    }
    return systemText;
}

} // namespace tavori
