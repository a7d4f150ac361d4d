/*
 * Starts a test child with posix_spawn, choosing its environment, standard streams and working
 * folder. When a link folder is given, the child runs through a symlink called start.name, and the
 * constructor waits until /proc shows that name as the process's comm. Reaping is tracked in
 * m_reaped and m_status, which waitEnded, hasExited and the destructor share. A child still
 * unreaped at destruction is killed and then waited for. ProcessState reads a process's one-letter
 * state from /proc.
 */
#include "started_process.h"

#include "test_support.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

namespace brisquel::test {
namespace {

std::vector<std::string> environmentOf(const ProcessStart& start)
{
    // The name keeps its '=', so replacing FOO does not drop FOOBAR.
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool left = false;
        for (const std::string& prefix : start.withoutPrefixes)
            left = left || text.starts_with(prefix);
        for (const std::string& replaced : start.environment)
            left = left || text.starts_with(nameOf(replaced));
        if (!left)
            entries.push_back(text);
    }
    // Replacement entries go after the inherited ones, so each name appears only once.
    entries.insert(entries.end(), start.environment.begin(), start.environment.end());
    return entries;
}

// The pointers point into the strings' own buffers. The vector of words must outlive them and must
// not change while they are used, and the closing nullptr ends argv or envp.
std::vector<char*> pointersTo(std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

void addHandle(posix_spawn_file_actions_t& actions, int fd, const Handle& handle)
{
    // A descriptor takes precedence over a path, and with neither the child inherits the test's
    // stream. Stdin opens read-only, while stdout and stderr are created or truncated with mode
    // 0600.
    if (handle.descriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, handle.descriptor, fd);
    else if (!handle.path.empty())
        posix_spawn_file_actions_addopen(&actions, fd, handle.path.c_str(),
                                         fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

} // namespace

StartedProcess::StartedProcess(const ProcessStart& start)
{
    std::string path = start.program;
    std::vector<std::string> words{start.program};
    if (!start.linkFolder.empty()) {
        path = start.linkFolder + "/" + start.name;
        std::error_code ec;
        // Any old link of that name is removed first, because create_symlink fails on an existing
        // path. Without an error code, create_symlink throws on any failure.
        fs::remove(path, ec);
        fs::create_symlink(start.program, path);
        words = {start.name};
    }
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    std::vector<char*> argv = pointersTo(words);
    std::vector<std::string> environment = environmentOf(start);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    addHandle(actions, 0, start.input);
    addHandle(actions, 1, start.output);
    addHandle(actions, 2, start.error);
    if (!start.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, start.workingFolder.c_str());
    // posix_spawn reports failure through its return value, not through errno.
    const int failure = posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw std::runtime_error("cannot start " + path);
    if (!start.name.empty()) {
        // comm holds at most 15 characters followed by a newline. Seeing the name confirms the
        // exec through the link took place, and a child that exits before showing the name throws.
        const std::string comm = start.name.substr(0, 15) + "\n";
        const auto named = [&] { return ReadFile("/proc/" + std::to_string(m_pid) + "/comm") == comm; };
        if (!WaitFor([&] { return named() || hasExited(); }) || !named())
            throw std::runtime_error(path + " did not take the name " + start.name);
    }
}

StartedProcess::~StartedProcess()
{
    if (!m_reaped) {
        // SIGKILL cannot be caught or ignored, so the wait after it is bounded by WaitBound.
        kill(m_pid, SIGKILL);
        waitEnded(WaitBound);
    }
}

bool StartedProcess::waitEnded(std::chrono::milliseconds bound, int* status)
{
    const auto ended = [this] {
        if (m_reaped)
            return true;
        int raw = 0;
        const pid_t done = waitpid(m_pid, &raw, WNOHANG);
        // ECHILD means the child can no longer be waited for. It counts as reaped, and its status
        // stays 0.
        if (done == m_pid || (done < 0 && errno == ECHILD)) {
            m_reaped = true;
            m_status = raw;
        }
        return m_reaped;
    };
    // A zero or negative bound checks once instead of waiting.
    const bool done = bound.count() > 0 ? WaitFor(ended, bound) : ended();
    if (done && status)
        *status = m_status;
    return done;
}

bool StartedProcess::hasExited() const
{
    const char state = ProcessState(m_pid);
    // A state of 0 means the /proc entry was missing or unreadable. 'Z' and 'X' are a process that
    // has ended but may not yet be reaped.
    return m_reaped || state == 0 || state == 'Z' || state == 'X';
}

char ProcessState(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in stat is in parentheses and may itself contain ')' and spaces. The state
    // letter is found two characters after the last ')', and 0 is returned when it is not there.
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

} // namespace brisquel::test
