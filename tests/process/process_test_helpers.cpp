/*
 * Reads Linux /proc to support the process tests: it builds an image name unique to this process,
 * lists this process's live children by parsing each /proc/<pid>/stat, and counts this process's
 * open descriptors.
 */
#include "process_test_helpers.h"

#include "test_support.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brisquel::test {

std::string PrivateImageName(const std::string& tail)
{
    return "bq" + std::to_string(getpid()) + tail;
}

std::vector<ChildInfo> LiveChildren()
{
    std::vector<ChildInfo> children;
    const pid_t self = getpid();
    // Only all-digit entries under /proc are processes; others such as "self" or "meminfo" are
    // skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = ReadFile(entry.path().string() + "/stat");
        const std::size_t open = stat.find('(');
        // The last ')' is searched for because the comm between the parentheses may itself hold
        // ')' or spaces, while the fields after it are fixed.
        const std::size_t close = stat.rfind(')');
        // The check ensures the state letter at close+2 and the parent id from close+4 on both lie
        // inside the text.
        if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size())
            continue;
        // After ") " come the state letter and the parent's id.
        const char state = stat[close + 2];
        const pid_t parent = static_cast<pid_t>(std::stol(stat.substr(close + 4)));
        // A zombie ('Z') or dead ('X') child has ended but is not yet reaped, so it is not counted
        // as alive.
        if (parent == self && state != 'Z' && state != 'X')
            children.push_back({static_cast<pid_t>(std::stol(name)), stat.substr(open + 1, close - open - 1)});
    }
    return children;
}

int OpenDescriptorCount()
{
    int count = 0;
    // The directory iterator holds its own descriptor while counting, the same on every call, so
    // comparing two counts is unaffected.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace brisquel::test
