// The steps of a run that are the same on every system; the system's own calls are in
// process_run.cpp (POSIX) and process_run_win.cpp (Windows).
#include "process/process_run.h"

namespace brisquel {

ProcessRun::~ProcessRun()
{
    closeDescriptors();
}

// What an earlier run left goes before a new start.
void ProcessRun::reset()
{
    closeDescriptors();
    m_child = -1;
    m_reaped = false;
    m_end = {};
}

bool ProcessRun::failStart(RunEnd::Start why, int pipeError)
{
    m_end.start = why;
    m_end.pipeError = pipeError;
    if (onFinal)
        onFinal(m_end);
    return false;
}

bool ProcessRun::childLives() const
{
    return m_child >= 0 && !m_reaped;
}

bool ProcessRun::poll()
{
    if (!m_running)
        return true;
    reap();
    if (bytesWaiting()) {
        if (readChunk() == Read::Failed)
            finish();
    } else if (!childLives() && !bytesWaiting()) {
        // Asked again: a child that wrote its last lines and ended between the query and
        // the reap has left them in the pipe.
        finish();
    }
    return !m_running;
}

int ProcessRun::wakeDescriptor() const
{
    if (childLives() && m_pidfd >= 0)
        return m_pidfd;
    return bytesWaiting() ? m_readEnd : -1;
}

void ProcessRun::finish()
{
    if (!m_running)
        return;
    m_running = false;
    reap();
    closeDescriptors();
    if (onFinal)
        onFinal(m_end);
}

} // namespace brisquel
