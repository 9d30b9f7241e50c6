#include "shell/FileListBox.h"

#include <QDir>

namespace tavori {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setPath(const QString& path)
{
    m_path = path;
    refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileListBox::refresh()
{
    clear();
    m_names.clear();
    if (m_path.isEmpty())
        return;
    QDir dir(m_path);
    if (m_pattern != QLatin1String("*.*") && m_pattern != QLatin1String("*"))
        dir.setNameFilters({m_pattern});
    // Without QDir::Hidden dot files stay out; without QDir::CaseSensitive the
    // pattern matches any letter case.
    m_names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    addItems(m_names);
}

} // namespace tavori
