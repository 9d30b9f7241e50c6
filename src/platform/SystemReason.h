#pragma once

#include <QString>

namespace tavori {

// The reason the system gives, in English or in the running locale's language,
// for a file or database operation that failed (QFile::errorString, strerror,
// SQLite's text), worded in the program's Japanese for the common cases: no such file, no
// permission, a directory in place of a file, a full disk. Any other reason is returned as it
// stands, so that nothing the system said is lost.
QString readableReason(const QString& systemText);

// The same for an errno value, so that the common failures read alike whatever
// language the system speaks.
QString reasonOfError(int error);

} // namespace tavori
