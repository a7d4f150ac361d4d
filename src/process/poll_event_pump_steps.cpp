// The pump's waits, the same on every system around one pass, which is the system's own:
// poll() in poll_event_pump.cpp, WaitForMultipleObjects in poll_event_pump_win.cpp.
#include "process/poll_event_pump.h"

#include <algorithm>
#include <chrono>

namespace brisquel {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

} // namespace

void PollEventPump::watch(int fd, std::function<void()> handler)
{
    m_watched.push_back({fd, std::move(handler)});
}

void PollEventPump::setPassHandler(std::function<void()> handler)
{
    m_passHandler = std::move(handler);
}

void PollEventPump::processPending()
{
    pass(0, -1);
}

void PollEventPump::Wait(int ms)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    do
        pass(MillisecondsUntil(deadline), -1);
    while (Clock::now() < deadline);
}

void PollEventPump::waitOrReadable(int ms, int fd)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    do {
        if (pass(MillisecondsUntil(deadline), fd))
            return;
    } while (Clock::now() < deadline);
}

} // namespace brisquel
