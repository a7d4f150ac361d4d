/*
 * Waits for a given time while the EventPump keeps messages flowing, optionally waking early when
 * a descriptor becomes readable. Any failure from the pump is rethrown as std::runtime_error
 * tagged with the method name.
 */
#include "process/cls_waitable_timer.h"

#include "process/event_pump.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace brisquel {

clsWaitableTimer::clsWaitableTimer(EventPump& pump)
    : m_pump(pump)
{
}

void clsWaitableTimer::Wait(int MilliSeconds)
{
    Wait(MilliSeconds, -1);
}

void clsWaitableTimer::Wait(int MilliSeconds, int wakeFd)
{
    // A negative time counts as 0, so the pump is only asked to handle what is pending.
    const int pause = MilliSeconds > 0 ? MilliSeconds : 0;
    try {
        // A negative wakeFd means there is nothing to watch, so the pump does a plain timed wait.
        if (wakeFd >= 0)
            m_pump.waitOrReadable(pause, wakeFd);
        else
            m_pump.Wait(pause);
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("[clsWaitableTimer.Wait]") + failure.what());
    } catch (...) {
        throw std::runtime_error("[clsWaitableTimer.Wait]unknown failure");
    }
}

} // namespace brisquel
