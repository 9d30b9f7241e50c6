#pragma once

#include "platform/ReadableError.h"

namespace tavori {

// The label database could not be opened, read or written; the message says
// why in words a person can read.
class LabelDatabaseError : public ReadableError
{
public:
    using ReadableError::ReadableError;
};

// The database is there but cannot be used for the moment: another program
// holds it locked, or its server cannot be reached. A later try may succeed.
class LabelDatabaseUnavailable : public LabelDatabaseError
{
public:
    using LabelDatabaseError::LabelDatabaseError;
};

// The server holds no label table (yet).
class LabelTableMissing : public LabelDatabaseError
{
public:
    using LabelDatabaseError::LabelDatabaseError;
};

} // namespace tavori
