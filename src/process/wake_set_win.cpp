#include "process/wake_set.h"

namespace brisquel {

WakeSet::~WakeSet() = default;

// A wait for several handles at once would need the pump to take them all: the first
// stands for the set, and the caller's short pauses catch the others.
int WakeSet::watch(const std::vector<int>& fds)
{
    for (const int fd : fds) {
        if (fd >= 0)
            return fd;
    }
    return -1;
}

} // namespace brisquel
