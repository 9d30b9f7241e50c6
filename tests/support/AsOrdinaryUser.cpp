/*
 * Lowers the process's effective group and user to those of "nobody" for a scope, and raises them
 * again at its end.
 */
#include "support/AsOrdinaryUser.h"

#include <pwd.h>
#include <unistd.h>

namespace tavori::test {

AsOrdinaryUser::AsOrdinaryUser()
{
    if (::geteuid() != 0)
        return;
    const passwd* nobody = ::getpwnam("nobody");
    // The group goes first: once root's user id is dropped, setegid to another group would be
    // refused.
    m_switched = nobody && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
}

AsOrdinaryUser::~AsOrdinaryUser()
{
    if (m_switched) {
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
}

bool AsOrdinaryUser::ok() const
{
    return m_switched || ::geteuid() != 0;
}

} // namespace tavori::test
