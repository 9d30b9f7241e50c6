#pragma once

#include <QString>
#include <sys/types.h>

namespace tavori::test {

// An X server of the test's own (Xvfb, on a display number it finds free), for
// what needs a real display even when the widgets are drawn off screen: the
// GTK platform theme opens one when it loads. The server ends with the object.
class PrivateDisplay
{
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // ":N", or empty when the server could not be started (error() says why).
    QString name() const { return m_name; }
    QString error() const { return m_error; }

private:
    pid_t m_pid = -1;
    QString m_name;
    QString m_error;
};

} // namespace tavori::test
