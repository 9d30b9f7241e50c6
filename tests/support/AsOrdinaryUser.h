#pragma once

namespace tavori::test {

// Root may write into any folder and any read-only file; for what a user
// meets, root steps down to "nobody" while this lives. Anyone else stays who
// they are.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Whether the code that follows runs as an ordinary user.
    bool ok() const;

private:
    bool m_switched = false;
};

} // namespace tavori::test
