#include "cli/interrupt_signals.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <windows.h>

namespace brisquel {

namespace {

// The console's control handler runs on a thread of its own: it queues the request and sets
// the event that the pump waits on.
std::mutex g_lock;
std::vector<int> g_arrived;
HANDLE g_event = nullptr;

BOOL WINAPI OnControl(DWORD control)
{
    int signal = 0;
    switch (control) {
    case CTRL_C_EVENT: signal = SIGINT; break;
    case CTRL_BREAK_EVENT: signal = SIGTERM; break;
    case CTRL_CLOSE_EVENT: signal = SIGTERM; break;
    default: return FALSE;
    }
    {
        const std::lock_guard<std::mutex> held(g_lock);
        g_arrived.push_back(signal);
    }
    SetEvent(g_event);
    return TRUE;
}

} // namespace

// Nothing of the POSIX handlers to keep: the control handler is taken off at the end.
struct InterruptSignals::Previous
{
};

InterruptSignals::InterruptSignals()
{
    g_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_event)
        throw std::runtime_error("cannot make the console's control event");
    // The pump waits on the event's handle in place of a descriptor.
    m_read = static_cast<int>(reinterpret_cast<std::intptr_t>(g_event));
    SetConsoleCtrlHandler(OnControl, TRUE);
}

InterruptSignals::~InterruptSignals()
{
    SetConsoleCtrlHandler(OnControl, FALSE);
    CloseHandle(g_event);
    g_event = nullptr;
    m_read = -1;
}

std::vector<int> InterruptSignals::take()
{
    const std::lock_guard<std::mutex> held(g_lock);
    ResetEvent(g_event);
    std::vector<int> signals;
    signals.swap(g_arrived);
    return signals;
}

} // namespace brisquel
