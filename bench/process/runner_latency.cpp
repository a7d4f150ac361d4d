// How long the runner takes to notice that its child has ended: the time from the child's
// exit to the return of ExecuteCommand, against a direct posix_spawn and waitpid of the
// same command. The child is this program itself, started through a link named conv.exe:
// it writes the monotonic clock to a file right before it exits.
//
// Usage: runner_latency [runs]
#include "process/command_line.h"
#include "process/dos_outputs.h"
#include "process/event_pump.h"
#include "process/process_list.h"
#include "platform/qt_event_pump.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

// The process's environment, handed unchanged to posix_spawn so the direct child inherits the same
// variables as this process.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Child and parent read the same monotonic clock, so a stamp written by one can be subtracted from
// a reading taken by the other; 2 s and 500 ns gives 2000000500.
long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The stamp is taken just before exit, and _exit skips atexit handlers and static destructors, so
// little runs between stamp and exit; the status is 0 only when every byte of the stamp was
// written.
int RunAsChild(const char* stampPath)
{
    const std::string stamp = std::to_string(MonotonicNs());
    const int fd = open(stampPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return 1;
    const bool written = write(fd, stamp.data(), stamp.size()) == static_cast<ssize_t>(stamp.size());
    close(fd);
    _exit(written ? 0 : 1);
}

// Gives 0 when the file is missing or holds no number, which main takes as the child not
// reporting.
long long ReadStamp(const std::string& path)
{
    std::ifstream in(path);
    long long ns = 0;
    in >> ns;
    return ns;
}

struct Summary
{
    double medianMs;
    double meanMs;
    double maxMs;
};

// Sorts its own copy; with an even count the two middle values are averaged, so {1, 2, 3, 4} gives
// 2.5. It needs at least one value, which runs of at least 1 ensure.
Summary Summarize(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    const std::size_t mid = ms.size() / 2;
    const double median = ms.size() % 2 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2;
    return {median, mean, ms.back()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--child")
        return RunAsChild(argv[2]);

    // A non-numeric argument reads as 0 and is raised to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

    std::string folder = (fs::temp_directory_path() / "brisquel-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so folder holds the created path
    // afterwards.
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string link = folder + "/conv.exe";
    const std::string stamp = folder + "/exit-stamp";
    // The link runs this binary under the image name conv.exe, the name given to WatchedImageName
    // and to IsProcessRunning.
    fs::create_symlink(fs::read_symlink("/proc/self/exe"), link);

    if (brisquel::IsProcessRunning("conv.exe"))
        std::printf("warning: another conv.exe is running; the runner waits for it as well\n");

    // The program's own pump, without a window.
    QCoreApplication app(argc, argv);
    brisquel::WatchedImageName = "conv.exe";
    brisquel::QtEventPump pump;
    brisquel::DOSOutputs runner(pump, [](const std::string& text) { std::fprintf(stderr, "runner: %s\n", text.c_str()); });
    const std::string commandLine = brisquel::QuoteArgument(link) + " --child " + brisquel::QuoteArgument(stamp);

    std::vector<double> viaRunner;
    std::vector<double> direct;
    for (int i = 0; i < runs; ++i) {
        // Removing the old stamp keeps the previous run's file from being read as this child's
        // exit.
        fs::remove(stamp);
        runner.ExecuteCommand(commandLine);
        // The clock is read before the stamp file is opened, so reading the file does not count as
        // latency.
        const long long returned = MonotonicNs();
        const long long exited = ReadStamp(stamp);
        if (exited == 0 || runner.exitCode() != 0) {
            std::fprintf(stderr, "run %d: the child did not report its exit\n", i);
            return 1;
        }
        // Nanoseconds to milliseconds: 1500000 ns gives 1.5 ms.
        viaRunner.push_back(static_cast<double>(returned - exited) / 1e6);

        fs::remove(stamp);
        // Splitting the runner's own command line makes both paths start the same program with the
        // same arguments; args[0] is the link's path, which posix_spawn runs without a PATH
        // search.
        const std::vector<std::string> words = brisquel::SplitCommandLine(commandLine);
        std::vector<char*> args;
        for (const std::string& word : words)
            args.push_back(const_cast<char*>(word.c_str()));
        args.push_back(nullptr);
        pid_t child = -1;
        if (posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
            std::perror("posix_spawn");
            return 1;
        }
        int status = 0;
        // Retries while waitpid fails, for instance when a signal interrupts it.
        while (waitpid(child, &status, 0) < 0) {
        }
        const long long reaped = MonotonicNs();
        direct.push_back(static_cast<double>(reaped - ReadStamp(stamp)) / 1e6);
    }

    // The cost of one process-list scan, averaged over 50, is printed beside the latency.
    const auto scanStart = std::chrono::steady_clock::now();
    constexpr int scans = 50;
    for (int i = 0; i < scans; ++i)
        brisquel::IsProcessRunning("conv.exe");
    const double scanMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - scanStart).count() / scans;

    fs::remove_all(folder);

    const Summary r = Summarize(viaRunner);
    const Summary d = Summarize(direct);
    std::printf("child exit -> return, %d runs each (ms)\n", runs);
    std::printf("  %-28s median %8.3f  mean %8.3f  max %8.3f\n", "DOSOutputs::ExecuteCommand", r.medianMs, r.meanMs, r.maxMs);
    std::printf("  %-28s median %8.3f  mean %8.3f  max %8.3f\n", "posix_spawn + waitpid", d.medianMs, d.meanMs, d.maxMs);
    std::printf("  one process-list scan: %.3f ms\n", scanMs);
    // A zero direct median prints a ratio of 0 instead of dividing by zero.
    std::printf("ratio (median, runner / direct): %.1f\n", d.medianMs > 0 ? r.medianMs / d.medianMs : 0.0);
    return 0;
}
