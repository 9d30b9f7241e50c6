/*
 * Shows a directory tree as rows that a double click walks through. setPath checks a path, stores
 * its clean form, rebuilds the rows through fill and then emits pathChanged. Each row carries its
 * full path as user data, so the indented caption is never parsed back.
 */
#include "shell/DirListBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace tavori {

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Copied out first, because setPath refills the list and that deletes the clicked item.
        const QString target = item->data(Qt::UserRole).toString();
        if (!setPath(target))
            fill(); // the entry has gone meanwhile: show what is there now
    });
}

bool DirListBox::setPath(const QString& path)
{
    const QFileInfo fi(path.isEmpty() ? QDir::currentPath() : path);
    if (!fi.isDir() || !fi.isReadable() || !fi.isExecutable())
        return false;
    const QString clean = QDir::cleanPath(fi.absoluteFilePath());
    // The same directory is still read again from disk, but pathChanged is not emitted for it.
    const bool changed = clean != m_path;
    m_path = clean;
    fill();
    if (changed)
        emit pathChanged(m_path);
    return true;
}

void DirListBox::fill()
{
    clear();
    m_subdirectories.clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the shown directory.
    QStringList chain;
    // For /home/ana the chain is /, /home and /home/ana at depths 0 to 2, and its subdirectories
    // then get 6 spaces.
    for (QDir d(m_path);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = depth == 0 ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    // No subdirectory has been added yet, so the last row is the shown directory.
    if (QListWidgetItem* current = item(count() - 1))
        setCurrentItem(current);

    const QDir dir(m_path);
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : names) {
        const QString full = dir.absoluteFilePath(n);
        m_subdirectories.append(full);
        auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + n, this);
        item->setData(Qt::UserRole, full);
    }
}

} // namespace tavori
