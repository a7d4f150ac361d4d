#pragma once

#include <vector>

namespace brisquel {

// One descriptor that is readable while any of a set is: a wait between passes of several
// runs at once can watch them all, where an event pump watches one. Where the system has no
// such descriptor, it stands for the first of the set alone.
class WakeSet
{
public:
    WakeSet() = default;
    ~WakeSet();
    WakeSet(const WakeSet&) = delete;
    WakeSet& operator=(const WakeSet&) = delete;

    // The descriptor to wait on for `fds` (entries of -1 left out); -1 when none is left.
    int watch(const std::vector<int>& fds);

private:
    int m_set = -1;
    std::vector<int> m_members;
};

} // namespace brisquel
