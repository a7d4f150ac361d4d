#include "process/poll_event_pump.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace brisquel {

namespace {

using Clock = std::chrono::steady_clock;

DWORD MillisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<DWORD>(std::clamp<long long>(left, 0, 1 << 30));
}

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
void PollEventPump::watch(int fd, std::function<void()> handler)
{
    m_watched.push_back({fd, std::move(handler)});
}

void PollEventPump::setPassHandler(std::function<void()> handler)
{
    m_passHandler = std::move(handler);
}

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

void PollEventPump::processPending()
{
    pass(0, -1);
}

void PollEventPump::Wait(int ms)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    do
        pass(static_cast<int>(MillisecondsUntil(deadline)), -1);
    while (Clock::now() < deadline);
}

void PollEventPump::waitOrReadable(int ms, int fd)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    do {
        if (pass(static_cast<int>(MillisecondsUntil(deadline)), fd))
            return;
    } while (Clock::now() < deadline);
}

} // namespace brisquel
