#pragma once

#include <QListWidget>
#include <QStringList>

namespace tavori {

// The directory list: the shown directory under its parents, then its
// subdirectories (hidden ones left out) in alphabetical order. A double click
// opens an entry; a single click only highlights it.
class DirListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    // The shown directory, an absolute path without a trailing "/" (the root is "/").
    QString path() const { return m_path; }
    // Shows the directory; false (and nothing changed) when it does not exist
    // or cannot be listed.
    bool setPath(const QString& path);
    // Full paths of the subdirectories of the shown directory.
    const QStringList& subdirectories() const { return m_subdirectories; }

signals:
    void pathChanged(const QString& path);

private:
    void fill();

    QString m_path;
    QStringList m_subdirectories;
};

} // namespace tavori
