#include "process/process_list.h"

#include "process/pidfd.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace brisquel {

// The driver sets it before every run; starting with the converter's name keeps a run that
// nobody configured from ending at its first quiet poll.
std::string WatchedImageName = "conv.exe";

namespace {

// The kernel keeps at most this many characters of an image name in comm and stat.
constexpr std::size_t CommLength = 15;

std::string Lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string BaseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads a small /proc file whole; empty when it is gone or unreadable.
std::string ReadProcFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    close(fd);
    return text;
}

struct ProcessEntry
{
    pid_t pid = 0;
    std::string comm; // lower-cased; cut to CommLength by the kernel
};

// The kernel's mark of its own threads in the flags of /proc/PID/stat.
constexpr unsigned long KernelThread = 0x00200000;

// The fields of /proc/PID/stat after "(comm)", which may itself hold ") ".
struct StatLine
{
    std::string comm;
    char state = 0;
    unsigned long flags = 0;
};

std::optional<StatLine> ReadStat(const std::string& folder)
{
    const std::string stat = ReadProcFile(folder + "/stat");
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= stat.size())
        return std::nullopt;
    StatLine line;
    line.comm = stat.substr(open + 1, close - open - 1);
    line.state = stat[close + 2];
    // state ppid pgrp session tty_nr tpgid flags
    std::istringstream rest(stat.substr(close + 2));
    std::string skipped;
    for (int i = 0; i < 6; ++i)
        rest >> skipped;
    rest >> line.flags;
    return line;
}

bool HasEnded(char state)
{
    return state == 'Z' || state == 'X' || state == 'x';
}

// The real user of a process, from the "Uid:" line of its status; -1 when unknown.
long long RealUser(const std::string& folder)
{
    const std::string status = ReadProcFile(folder + "/status");
    const std::size_t at = status.find("\nUid:");
    if (at == std::string::npos)
        return -1;
    std::istringstream fields(status.substr(at + 5));
    long long uid = -1;
    fields >> uid;
    return uid;
}

// The full image name of a process whose comm may have been cut: the base name of its first
// argument or of its executable, when that begins with comm; comm itself otherwise.
// In the middle of an exec a process already carries its new comm while its command line is
// still empty: that moment is waited out (bounded), or the cut name would pass for the whole.
std::string FullImageName(pid_t pid, const std::string& comm)
{
    const std::string folder = "/proc/" + std::to_string(pid);
    std::string cmdline = ReadProcFile(folder + "/cmdline");
    for (int tries = 0; cmdline.empty() && tries < 1000; ++tries) {
        const auto stat = ReadStat(folder);
        if (!stat || HasEnded(stat->state))
            return comm;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cmdline = ReadProcFile(folder + "/cmdline");
    }
    std::string candidate = BaseName(std::string_view(cmdline.c_str()));
    if (candidate.size() > comm.size() && IsSameImageName(candidate.substr(0, comm.size()), comm))
        return candidate;

    char target[4096];
    const ssize_t n = readlink((folder + "/exe").c_str(), target, sizeof target - 1);
    if (n > 0) {
        candidate = BaseName(std::string_view(target, static_cast<std::size_t>(n)));
        if (candidate.size() > comm.size() && IsSameImageName(candidate.substr(0, comm.size()), comm))
            return candidate;
    }
    return comm;
}

// Every live process of this program's own user (same real uid), with its comm. Zombies
// have ended and kernel threads are nobody's: both are left out. Another user's processes
// are not ours to wait for or to end.
std::vector<ProcessEntry> Snapshot()
{
    std::vector<ProcessEntry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    if (!proc)
        return entries;
    const long long self = getuid();
    while (const dirent* entry = readdir(proc.get())) {
        const std::string_view name = entry->d_name;
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::string folder = "/proc/" + std::string(name);
        const auto stat = ReadStat(folder);
        if (!stat || HasEnded(stat->state) || (stat->flags & KernelThread) != 0 || RealUser(folder) != self)
            continue;
        entries.push_back({static_cast<pid_t>(std::stol(std::string(name))), Lowered(stat->comm)});
    }
    return entries;
}

// Whether the process is the one named `wanted` (lower-cased). A comm cut by the kernel is
// completed only when it could be the wanted name, so the walk stays cheap.
bool IsNamed(const ProcessEntry& entry, const std::string& wanted)
{
    if (entry.comm.size() < CommLength)
        return entry.comm == wanted;
    if (wanted.size() < CommLength || wanted.compare(0, CommLength, entry.comm) != 0)
        return false;
    return Lowered(FullImageName(entry.pid, entry.comm)) == wanted;
}

// The path a process was started by: the first string of its command line.
std::string FirstArgument(pid_t pid)
{
    const std::string cmdline = ReadProcFile("/proc/" + std::to_string(pid) + "/cmdline");
    return std::string(cmdline.c_str());
}

// Whether a process started by `first` is the converter of another program folder: started
// by a whole path to a data/<name> that is not ours.
bool IsAnotherCopysConverter(const std::string& first, const std::string& ours, const std::string& name)
{
    const std::string tail = "/data/" + name;
    return first != ours && first.starts_with('/') && first.size() > tail.size()
           && IsSameImageName(std::string_view(first).substr(first.size() - tail.size()), tail);
}

} // namespace

bool IsSameImageName(std::string_view a, std::string_view b)
{
    return Lowered(a) == Lowered(b);
}

bool IsProcessRunning(const std::string& name)
{
    const std::string wanted = Lowered(name);
    bool found = false;
    for (const ProcessEntry& entry : Snapshot()) {
        if (IsNamed(entry, wanted))
            found = true;
    }
    return found;
}

void KillProcessByName(const std::string& name, const std::string& startedAs)
{
    const std::string wanted = Lowered(name);
    const pid_t self = getpid();
    for (const ProcessEntry& entry : Snapshot()) {
        if (entry.pid == self || !IsNamed(entry, wanted))
            continue;
        if (!startedAs.empty() && IsAnotherCopysConverter(FirstArgument(entry.pid), startedAs, name))
            continue;
        // The id may have passed to another process since the scan: the pidfd pins one
        // process, whose name and user are checked again before it is signalled.
        const int pidfd = OpenPidfd(entry.pid);
        if (pidfd < 0)
            continue;
        const std::string folder = "/proc/" + std::to_string(entry.pid);
        const auto stat = ReadStat(folder);
        if (stat && Lowered(stat->comm) == entry.comm && RealUser(folder) == static_cast<long long>(getuid()))
            SignalPidfd(pidfd, SIGKILL); // EPERM and ESRCH are passed over alike
        close(pidfd);
    }
}

} // namespace brisquel
