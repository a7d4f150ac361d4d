#pragma once
// brisquel-cli started as a user starts it, for the tests of its behaviour.

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brisquel::test {

// Generous: the machine is shared, and a test waits for a state, never for a time.
constexpr auto Deadline = std::chrono::seconds(120);

inline bool waitFor(const std::function<bool()>& state)
{
    const auto end = std::chrono::steady_clock::now() + Deadline;
    while (!state()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline void makeTone(const std::string& path, int seconds, const std::vector<std::string>& encoding = {})
{
    std::vector<std::string> args = {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + std::to_string(seconds)};
    args.insert(args.end(), encoding.begin(), encoding.end());
    args.insert(args.end(), {"-y", path});
    runConverter(args);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
}

// A started brisquel-cli, with its standard output and error in files of the test's folder
// and its own cache folder, so its run folder can be looked for.
class Cli
{
public:
    // `terminal`: a terminal's descriptor for standard output, in place of the file.
    Cli(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& workingFolder = {},
        int terminal = -1)
        : m_out(dir / "stdout"), m_err(dir / "stderr"), m_cache(dir / "cache")
    {
        std::vector<std::string> args = {test::binFolder() + "/brisquel-cli"};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"XDG_CACHE_HOME=" + m_cache};
        for (char** entry = environ; *entry; ++entry) {
            if (std::strncmp(*entry, "XDG_CACHE_HOME=", 15) != 0)
                environment.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (terminal >= 0)
            posix_spawn_file_actions_adddup2(&actions, terminal, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Cli()
    {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    pid_t pid() const { return m_pid; }
    std::string converterName() const { return "bqconv-" + std::to_string(m_pid); }
    // The exit status; -1 when it did not end in time or ended by a signal.
    int wait()
    {
        if (m_status != -1 || m_pid <= 0)
            return m_status;
        int status = 0;
        const bool ended = waitFor([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; });
        if (ended) {
            m_reaped = true;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return m_status;
    }
    std::string out() const { return readFile(m_out); }
    std::string err() const { return readFile(m_err); }
    // Whether this run's own folder is in the cache folder.
    bool hasRunFolder() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_cache + "/brisquel", ec)) {
            if (entry.path().filename().string().starts_with("cli-" + std::to_string(m_pid) + "-"))
                return true;
        }
        return false;
    }
    // The run folders left in the cache folder.
    int runFoldersLeft() const
    {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_cache + "/brisquel", ec))
            count += entry.path().filename().string().starts_with("cli-") ? 1 : 0;
        return count;
    }

private:
    std::string m_out, m_err, m_cache;
    pid_t m_pid = -1;
    int m_status = -1;
    bool m_reaped = false;
};

inline std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether a piece is being written: the converter writes into the run's hidden folder inside
// the output folder, and the piece takes its place there only once complete.
inline bool pieceBeingWritten(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto run = fs::directory_iterator(folder, ec); !ec && run != fs::directory_iterator(); run.increment(ec)) {
        if (!run->path().filename().string().starts_with(".brisquel-partial-"))
            continue;
        for (auto file = fs::directory_iterator(run->path(), ec); !ec && file != fs::directory_iterator();
             file.increment(ec)) {
            if (fs::exists(file->path() / name))
                return true;
        }
    }
    return false;
}

} // namespace brisquel::test
