#include "process/process_run.h"

#include "process/spawn_child_win.h"

#include <cstdint>
#include <windows.h>

namespace brisquel {

namespace {

// The run keeps its pipe and process handles in the descriptor fields: Windows keeps handle
// values within 32 bits, and an invalid handle is -1 as a missing descriptor is.
int HandleValue(HANDLE handle)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

HANDLE HandleOf(int value)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value));
}

// The exit status of a process this program ended, STATUS_CONTROL_C_EXIT. Statuses from
// 0xC0000000 on are the system's (ended, crashed), never a program's own exit code.
constexpr DWORD EndedStatus = 0xC000013A;
constexpr DWORD FirstSystemStatus = 0xC0000000;

} // namespace

void ProcessRun::closeDescriptors()
{
    if (m_readEnd >= 0)
        CloseHandle(HandleOf(m_readEnd));
    if (m_pidfd >= 0)
        CloseHandle(HandleOf(m_pidfd));
    m_readEnd = -1;
    m_pidfd = -1;
}

bool ProcessRun::start(const std::vector<std::string>& arguments)
{
    reset();

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0) || !SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0)) {
        const int pipeError = static_cast<int>(GetLastError());
        if (readEnd)
            CloseHandle(readEnd);
        if (writeEnd)
            CloseHandle(writeEnd);
        return failStart(RunEnd::Start::NoPipe, pipeError);
    }
    const SpawnedChild child = SpawnHiddenChild(arguments, writeEnd);
    // Only the child holds the write end now, so the pipe breaks when it ends.
    CloseHandle(writeEnd);
    if (!child.process) {
        CloseHandle(readEnd);
        return failStart(RunEnd::Start::NotStarted);
    }
    m_readEnd = HandleValue(readEnd);
    m_pidfd = HandleValue(child.process);
    m_child = static_cast<pid_t>(child.id);
    m_running = true;
    return true;
}

void ProcessRun::reap()
{
    if (m_child < 0 || m_reaped || m_pidfd < 0)
        return;
    if (WaitForSingleObject(HandleOf(m_pidfd), 0) != WAIT_OBJECT_0)
        return;
    m_reaped = true;
    DWORD status = 0;
    if (!GetExitCodeProcess(HandleOf(m_pidfd), &status))
        return;
    if (status >= FirstSystemStatus)
        m_end.endedBySignal = true;
    else
        m_end.exitCode = static_cast<int>(status);
}

bool ProcessRun::bytesWaiting() const
{
    if (m_readEnd < 0)
        return false;
    DWORD waiting = 0;
    if (PeekNamedPipe(HandleOf(m_readEnd), nullptr, 0, nullptr, &waiting, nullptr))
        return waiting > 0;
    // A broken pipe is a drained one whose writer has gone; any other failure is left to
    // the read to report.
    return GetLastError() != ERROR_BROKEN_PIPE;
}

ProcessRun::Read ProcessRun::readChunk()
{
    char buffer[ChunkSize];
    DWORD n = 0;
    const bool read = m_readEnd >= 0 && ReadFile(HandleOf(m_readEnd), buffer, sizeof buffer, &n, nullptr) && n > 0;
    const std::string chunk = read ? std::string(buffer, n) : std::string();
    if (onChunk)
        onChunk(chunk);
    return read ? Read::Chunk : Read::Failed;
}

// Windows has no gentle request to a program without a console of ours: every signal ends
// the child at once. The handle holds the process, so no other process can be hit.
bool ProcessRun::signal(int)
{
    return m_pidfd >= 0 && childLives() && TerminateProcess(HandleOf(m_pidfd), EndedStatus);
}

// A child that outlives its run keeps running in the program's job, which ends it with the
// program; its status is not collected, as its handle closed with the run.
pid_t ProcessRun::releaseChild()
{
    if (!m_running && childLives())
        m_reaped = true;
    return -1;
}

bool CollectChild(pid_t, bool, RunEnd&)
{
    return true;
}

} // namespace brisquel
