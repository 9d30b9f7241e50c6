#include "shell/DriveListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>

namespace tavori {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && !roots.contains(v.rootPath()))
            roots.append(v.rootPath());
    }
    // The root is always there, also in a chroot or container whose mount
    // table does not list it.
    if (!roots.contains(QStringLiteral("/")))
        roots.append(QStringLiteral("/"));
    std::sort(roots.begin(), roots.end());
    for (const QString& r : roots)
        addItem(r, r);
}

QString DriveListBox::driveOf(const QString& path)
{
    const QStorageInfo v(path);
    if (v.isValid())
        return v.rootPath();
    return QStringLiteral("/");
}

bool DriveListBox::isReady(const QString& root)
{
    const QFileInfo fi(root);
    if (!fi.isDir() || !fi.isReadable() || !fi.isExecutable())
        return false;
    // A readable directory is ready whether or not the mount table lists it
    // (a chroot's "/" has no entry); a volume it does list must answer.
    const QStorageInfo v(root);
    return !v.isValid() || v.isReady();
}

QString DriveListBox::drive() const
{
    return currentData().toString();
}

void DriveListBox::setDriveOf(const QString& path)
{
    const QString root = driveOf(path);
    const QSignalBlocker block(this);
    int i = findData(root);
    if (i < 0) {
        addItem(root, root);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

} // namespace tavori
