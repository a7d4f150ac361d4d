#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace brisquel::test {

// Where a standard handle of a started process goes: a file opened for it (read for the
// input; written, made or emptied for the outputs), a descriptor of this process, or, with
// neither, this process's own.
struct Handle
{
    std::string path{};
    int descriptor = -1;
};

inline Handle nullHandle()
{
    return {"/dev/null"};
}

// What a test starts, straight, never through a shell.
struct ProcessStart
{
    std::string program{};
    std::vector<std::string> arguments{}; // after the first word
    // The image name the process is to carry; the start returns once it does (until its exec
    // is done it carries the name of whoever started it). With `linkFolder`, the program is
    // started through a link `linkFolder`/`name` with `name` as its first word; without, as
    // itself (a program that hands over to one of that name, such as setpriv).
    std::string name{};
    std::string linkFolder{};
    // "NAME=value" entries, in place of this process's of the same names; entries of this
    // process that start with one of `withoutPrefixes` are left out.
    std::vector<std::string> environment{};
    std::vector<std::string> withoutPrefixes{};
    Handle input{}, output{}, error{};
    std::string workingFolder{};
};

// `program` with `arguments`, started under `name` through a link in `folder`.
inline ProcessStart namedStart(const std::string& folder, const std::string& name, const std::string& program,
                               const std::vector<std::string>& arguments = {})
{
    return {.program = program, .arguments = arguments, .name = name, .linkFolder = folder};
}

// A process started from a test. Ended and reaped when the object goes; throws
// std::runtime_error when it cannot start.
class StartedProcess
{
public:
    explicit StartedProcess(const ProcessStart& start);
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Waits for the end, for at most `bound` (zero: only looks); true, with the raw wait status,
    // once it has ended.
    bool waitEnded(std::chrono::milliseconds bound, int* status = nullptr);
    // Whether the process has exited (running: false; a zombie counts as exited).
    bool hasExited() const;

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_status = 0;
};

// The state letter of /proc/PID/stat ('R', 'S', 'Z', ...), 0 when the process is gone.
char ProcessState(pid_t pid);

} // namespace brisquel::test
