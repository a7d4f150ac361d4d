#include "process/poll_event_pump.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <string>

namespace brisquel {

bool PollEventPump::pass(int ms, int fd)
{
    std::vector<pollfd> fds;
    fds.reserve(m_watched.size() + 1);
    for (const Watched& watched : m_watched)
        fds.push_back({watched.fd, POLLIN, 0});
    if (fd >= 0)
        fds.push_back({fd, POLLIN, 0});
    const int ready = poll(fds.data(), fds.size(), std::max(ms, 0));
    // A signal cuts the sleep short; its handler's byte is then waiting for the next pass.
    if (ready < 0 && errno != EINTR)
        throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
    bool readable = false;
    if (ready > 0) {
        // A closed pipe or an ended process reads as ready too: the reader finds out which.
        constexpr short Ready = POLLIN | POLLHUP | POLLERR;
        // Handlers may add watches; only the ones polled are looked at.
        const std::size_t polled = fds.size() - (fd >= 0 ? 1 : 0);
        for (std::size_t i = 0; i < polled; ++i) {
            if (fds[i].revents & Ready)
                m_watched[i].handler();
        }
        readable = fd >= 0 && (fds.back().revents & (Ready | POLLNVAL)) != 0;
    }
    if (m_passHandler)
        m_passHandler();
    return readable;
}

} // namespace brisquel
