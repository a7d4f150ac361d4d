#pragma once
// brisquel-cli started as a user starts it, for the tests of its behaviour, with the
// headers those tests share.

#include "started_process.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace brisquel::test {

// A started brisquel-cli, with its standard output and error in files of the test's folder
// and its own cache folder, so its run folder can be looked for.
class Cli
{
public:
    // `terminal`: a terminal's descriptor for standard output, in place of the file.
    Cli(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& workingFolder = {},
        int terminal = -1)
        : m_out(dir / "stdout"), m_err(dir / "stderr"), m_cache(dir / "cache"),
          m_process({.program = test::BinFolder() + "/brisquel-cli",
                     .arguments = arguments,
                     .environment = {"XDG_CACHE_HOME=" + m_cache},
                     .input = nullHandle(),
                     .output = terminal >= 0 ? Handle{.descriptor = terminal} : Handle{.path = m_out},
                     .error = {.path = m_err},
                     .workingFolder = workingFolder})
    {
    }

    pid_t pid() const { return m_process.pid(); }
    std::string converterName() const { return "bqconv-" + std::to_string(pid()); }
    // The exit status; -1 when it did not end in time or ended by a signal.
    int wait()
    {
        int status = 0;
        if (m_status == -1 && m_process.waitEnded(WaitBound, &status))
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }
    std::string out() const { return ReadFile(m_out); }
    std::string err() const { return ReadFile(m_err); }
    // Whether this run's own folder is in the cache folder.
    bool hasRunFolder() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_cache + "/brisquel", ec)) {
            if (entry.path().filename().string().starts_with("cli-" + std::to_string(pid()) + "-"))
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
    StartedProcess m_process;
    int m_status = -1;
};

inline std::vector<std::string> FilesIn(const std::string& folder)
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
inline bool PieceBeingWritten(const std::string& folder, const std::string& name)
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
