#include "process/poll_event_pump.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace brisquel {

namespace {

HANDLE HandleOf(int value)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value));
}

bool IsSignalled(HANDLE handle)
{
    return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
}

} // namespace

// On Windows the "descriptors" are waitable handles: an event set by the console's control
// handler, a child process that ends.
bool PollEventPump::pass(int ms, int fd)
{
    std::vector<HANDLE> handles;
    for (const Watched& watched : m_watched)
        handles.push_back(HandleOf(watched.fd));
    if (fd >= 0)
        handles.push_back(HandleOf(fd));
    const DWORD pause = static_cast<DWORD>(std::max(ms, 0));
    if (handles.empty()) {
        Sleep(pause);
    } else if (WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, pause) == WAIT_FAILED) {
        throw std::runtime_error("WaitForMultipleObjects failed: " + std::to_string(GetLastError()));
    }
    // Handlers may add watches; only the ones waited on are looked at.
    const std::size_t waited = handles.size() - (fd >= 0 ? 1 : 0);
    for (std::size_t i = 0; i < waited; ++i) {
        if (IsSignalled(handles[i]))
            m_watched[i].handler();
    }
    const bool readable = fd >= 0 && IsSignalled(HandleOf(fd));
    if (m_passHandler)
        m_passHandler();
    return readable;
}

} // namespace brisquel
