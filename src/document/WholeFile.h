#pragma once

#include <QByteArray>
#include <QString>

namespace tavori {

// The bytes of one of the program's files (label file, CSV file, a batch mode's
// PDF or PNG), or why they could not be read or written. A read never waits for a pipe that no
// program writes to, and stops at a size no such file comes near, so that it
// cannot run on without end.
struct WholeFile
{
    QByteArray bytes;
    QString error; // "開けません（…）", empty when the file was read

    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    static WholeFile read(const QString& path);

    struct WriteOptions
    {
        // When the folder cannot take the temporary file but the file itself may
        // be written, write it in place, after taking the room the new content needs.
        bool inPlaceWhenFolderRefuses = true;
        // A named pipe nobody reads yet: wait for its reader (a batch output
        // streamed through a pipe) rather than refuse at once.
        bool waitForReader = false;
    };
    // Replaces the file with bytes atomically: the new content goes to a temporary
    // file that takes the file's place only once every byte of it is written and on
    // the disk, so a failure (a full disk too) leaves the earlier file as it was.
    // A path that is no regular file (a pipe, a device, /dev/stdout) is written
    // directly and never replaced. Returns why it failed, empty when written.
    static QString write(const QString& path, const QByteArray& bytes, WriteOptions options);
    static QString write(const QString& path, const QByteArray& bytes)
    {
        return write(path, bytes, WriteOptions{});
    }
    // Writes bytes to standard output, all of them; returns why not, empty when written.
    static QString writeStandardOutput(const QByteArray& bytes);
};

} // namespace tavori
