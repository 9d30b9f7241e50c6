#pragma once

#include <QString>
#include <QStringList>

namespace tavori::test {

// A small tmpfs of the test's own, mounted on a folder: a real filesystem that
// runs full. Only root may mount one (the tests run as root in CI).
class SmallDisk
{
public:
    SmallDisk(const QString& where, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }

    // Takes every free block but leaveBlocks of 4 KiB, so that writes beyond
    // those find no room.
    void fill(int leaveBlocks = 0);
    void makeRoom();

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace tavori::test
