#pragma once

#include <QByteArray>
#include <QString>

namespace tavori {

// The bytes of one of the program's small text files (label file, CSV file), or
// why they could not be read or written. A read never waits for a pipe that no
// program writes to, and stops at a size no such file comes near, so that it
// cannot run on without end.
struct WholeFile
{
    QByteArray bytes;
    QString error; // "開けません（…）", empty when the file was read

    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    static WholeFile read(const QString& path);
    // Replaces the file with bytes atomically: the new content goes to a temporary
    // file that takes the file's place only when it is complete, so a failure
    // leaves the earlier file whole. Returns why it failed, empty when written.
    static QString write(const QString& path, const QByteArray& bytes);
};

} // namespace tavori
