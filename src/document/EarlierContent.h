#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavori {

// Where a file must be written in place (its folder takes no temporary file), a
// crash part-way would leave old and new bytes mixed. Before the first byte is
// overwritten, the file's content is kept in ~/.cache/TAVORI/earlier/ (under
// XDG_CACHE_HOME when that is set), and dropped once the new content is on the
// disk; what a crash leaves behind is offered at the next start.
namespace EarlierContent {

struct Kept
{
    QString record;     // the kept copy
    QString path;       // the file it was taken from
    QByteArray earlier; // the file's content before the write
};

QString folder();

// Keeps earlier, the content of path, before bytes are written over it. Returns
// the record, empty when it could not be kept.
QString keep(const QString& path, const QByteArray& earlier, const QByteArray& bytes);
// The write has ended, one way or the other, with the file whole.
void drop(const QString& record);

// The files a write in place left torn: neither their earlier nor their new
// content. Records of writes that left the file whole are dropped.
QList<Kept> torn();
// Writes the earlier content back and drops the record; returns why it could not.
QString restore(const Kept& kept);
// The user keeps the file as it is: the copy stays in the folder, no longer offered.
void setAside(const Kept& kept);

} // namespace EarlierContent

} // namespace tavori
