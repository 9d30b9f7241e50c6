#pragma once

#include "platform/ReadableError.h"

#include <QByteArray>
#include <QString>

namespace tavori {

// The output of a batch mode could not be written; the message names it and says why.
class BatchOutputError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

// Writes the output of a batch mode to the path its command line names: "-" is
// standard output; a pipe or a device is written directly (a pipe waits for its
// reader); any other path is replaced atomically, so that a failure leaves the
// earlier file as it was. Returns why it failed, naming the output; empty when written.
QString writeBatchOutput(const QString& output, const QByteArray& bytes);

// Why a batch may not write its output at all: the output names the label file
// it reads (the same file once links are resolved, an easy slip when the two
// names are swapped). Empty when the output may be written. Every batch output
// is checked with it before the label is read.
QString outputOverInput(const QString& output, const QString& argument);

} // namespace tavori
