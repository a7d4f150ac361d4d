#include "process/wake_set.h"

#include <algorithm>
#include <cerrno>
#include <sys/epoll.h>
#include <unistd.h>

namespace brisquel {

WakeSet::~WakeSet()
{
    if (m_set >= 0)
        close(m_set);
}

int WakeSet::watch(const std::vector<int>& fds)
{
    std::vector<int> members;
    std::copy_if(fds.begin(), fds.end(), std::back_inserter(members), [](int fd) { return fd >= 0; });
    if (members.size() < 2)
        return members.empty() ? -1 : members.front();
    if (m_set < 0)
        m_set = epoll_create1(EPOLL_CLOEXEC);
    if (m_set < 0)
        return members.front();
    // Registered anew each time: a descriptor closed since leaves the set by itself, and its
    // number may now be another's.
    for (const int fd : m_members)
        epoll_ctl(m_set, EPOLL_CTL_DEL, fd, nullptr);
    m_members.clear();
    for (const int fd : members) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        if (epoll_ctl(m_set, EPOLL_CTL_ADD, fd, &event) == 0 || errno == EEXIST)
            m_members.push_back(fd);
    }
    return m_members.empty() ? members.front() : m_set;
}

} // namespace brisquel
