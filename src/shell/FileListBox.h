#pragma once

#include <QListWidget>
#include <QStringList>

namespace tavori {

// The file list: names of the files of its directory that match its pattern,
// whatever their letter case, in alphabetical order; hidden files are not listed.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QString pattern() const { return m_pattern; }
    // "*.*" takes every file, as it always has, names without a dot included.
    void setPattern(const QString& pattern);
    const QStringList& names() const { return m_names; }
    void refresh();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_names;
};

} // namespace tavori
