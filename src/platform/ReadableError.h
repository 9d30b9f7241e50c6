#pragma once

#include <QString>
#include <stdexcept>

namespace tavori {

// A failure that passes to the caller with a message a person can read; each
// kind of failure of the program is a class of its own derived from this one.
class ReadableError : public std::runtime_error
{
public:
    explicit ReadableError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tavori
