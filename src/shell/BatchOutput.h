#pragma once

#include <QByteArray>
#include <QString>

namespace tavori {

// Writes the output of a batch mode to the path its command line names: "-" is
// standard output; a pipe or a device is written directly (a pipe waits for its
// reader); any other path is replaced atomically, so that a failure leaves the
// earlier file as it was. Returns why it failed, naming the output; empty when written.
QString writeBatchOutput(const QString& output, const QByteArray& bytes);

} // namespace tavori
