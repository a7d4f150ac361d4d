// Converts four generated 3-minute MP3 inputs to MP3 through the batch driver with one and
// with two conversions at once, and the same conversion command lines run directly one after
// another, and prints the times and the ratios against the direct runs. When Debian's
// soundconverter is installed, it converts the same inputs two at a time, to MP3 at a
// constant 128 kbit/s, as an anchor; a run of it that fails is reported as failed.
// The driver ends stray converters of this user: run it while no other converter of the
// user is at work.
// Usage: at_once_bench [N] (inputs, default 4)
#include "engine/batch_driver.h"
#include "engine/command_lines.h"
#include "fake_batch_host.h"
#include "run_direct.h"
#include "process/command_line.h"
#include "test_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using namespace brisquel;
using bench::RunDirect;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The first program of that name on PATH; empty when there is none.
std::string OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    test::TempDir dir;
    const std::string converter = test::BinFolder() + "/data/conv.exe";
    std::vector<std::string> inputs;
    for (int i = 0; i < count; ++i) {
        const std::string path = dir / ("in" + std::to_string(i) + ".mp3");
        if (!bench::MakeTone(converter, path, 300 + 50 * i, 180)) {
            std::fprintf(stderr, "cannot make %s\n", path.c_str());
            return 1;
        }
        inputs.push_back(path);
    }

    test::FakeBatchHost host;
    host.program = test::BinFolder();
    host.scratch = dir / "scratch";
    host.folder = dir / "out";
    std::filesystem::create_directories(host.folder);
    const std::vector<std::string> commands =
        bench::ConversionLines({host.program, host.folder, 0, host.bitrate, host.rate, host.channel}, inputs);
    const auto timeDirect = [&] { return bench::TimeDirectRuns(commands); };
    test::SleepPump pump;
    BatchDriver driver(host, host, pump, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    const auto timeDriver = [&](int atOnce) {
        host.atOnce = atOnce;
        return bench::TimeDriverBatch(driver, host, inputs);
    };

    const std::string anchor = OnPath("soundconverter");
    // Debian's soundconverter 4.0.3: constant 128 kbit/s MP3, two at a time. Nothing when it
    // failed or did not write every file: a figure for it would measure nothing.
    const auto timeAnchor = [&]() -> std::optional<double> {
        const std::string folder = dir / "anchor";
        std::filesystem::remove_all(folder);
        std::vector<std::string> arguments{anchor, "-b", "-f", "mp3", "-m", "cbr", "-q", "128", "-j", "2",
                                           "-e", "overwrite", "-o", folder};
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        const auto start = Clock::now();
        const bool ran = RunDirect(arguments);
        const double taken = Seconds(Clock::now() - start);
        std::size_t written = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
            written += entry.is_regular_file() && entry.file_size() > 0 && entry.path().extension() == ".mp3";
        if (!ran || written != inputs.size())
            return std::nullopt;
        return taken;
    };

    // Each measured twice, in mirrored order, so that a load drifting during the run weighs
    // on all alike.
    double direct = timeDirect();
    double one = timeDriver(1);
    double two = timeDriver(2);
    std::optional<double> other;
    if (!anchor.empty()) {
        const auto first = timeAnchor();
        const auto second = first ? timeAnchor() : std::nullopt;
        if (first && second)
            other = *first + *second;
    }
    two += timeDriver(2);
    one += timeDriver(1);
    direct += timeDirect();

    std::printf("logical cores: %ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%d MP3 to MP3 files of 180 s, mean of 2 runs each:\n", count);
    std::printf("  direct, one after another   %6.2f s\n", direct / 2);
    std::printf("  driver, 1 at once           %6.2f s   ratio to direct %.3f\n", one / 2, one / direct);
    std::printf("  driver, 2 at once           %6.2f s   ratio to direct %.3f (aim <= 0.55)\n", two / 2, two / direct);
    if (anchor.empty())
        std::printf("  soundconverter -b -j 2      not installed, no anchor\n");
    else if (!other)
        std::printf("  soundconverter -b -j 2      failed\n");
    else
        std::printf("  soundconverter -b -j 2      %6.2f s   ratio to direct %.3f\n", *other / 2, *other / direct);
    return 0;
}
