// How close the driver comes to the converter run directly, per file and per batch, with
// each figure printed against its aim. Every section measures its direct runs and its
// driver runs in the same run of the bench, alternating, and prints the ratio's least,
// median and greatest over the repetitions.
//
//   pairs   3-minute MP3, FLAC, WAV and OGG inputs to MP3, FLAC, OGG, M4A and Opus, one at a
//           time; the FLAC rows have a limit of their own beside the aim
//   flac    the FLAC rows of pairs alone, for more repetitions in the same time
//   atonce  four 3-minute MP3 inputs, two at once against the direct runs one after another
//   memos   N inputs of 5 s, one at a time and two at once, against a direct loop
//   peers   the four files against Debian's soundconverter -b -j 2 (the driver two at once),
//           and a 20-minute MP3 cut by stream copy against Debian's mp3splt -t 0.30; a
//           peer that is not installed is named, one that fails prints "failed"
//
// The peers are Debian packages: `apt-get install soundconverter mp3splt` before the run.
// The driver here leaves other converters alone, so the bench may run beside other work;
// its figures mean most on an idle machine.
// Usage: speed_bench [all|pairs|flac|atonce|memos|peers] [repetitions, default 3] [memos, default 100]
#include "engine/batch_driver.h"
#include "engine/command_lines.h"
#include "bench_host.h"
#include "run_direct.h"
#include "test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace brisquel;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

using bench::BenchConverterName;
using bench::BenchHost;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Spread
{
    double least = 0, median = 0, most = 0;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// Processor time, user and system, seconds: of the bench itself (the driver, its pump and
// its reading of the converter's output), and of every child it waited for.
struct Processor
{
    double own = 0, children = 0;
    double total() const { return own + children; }
};

Processor processorSeconds()
{
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return {seconds(self.ru_utime) + seconds(self.ru_stime), seconds(children.ru_utime) + seconds(children.ru_stime)};
}

struct Ratios
{
    std::vector<double> wall, processor;
    std::vector<double> own; // the measured side's processor time in the bench's own process, s
    double seconds = 0; // the median wall time of the measured side
};

// The wall-clock ratio is the aim's; the processor-time ratio beside it changes less with
// the load of other programs, which only lengthens the wall clock. A limit, where a row has
// one beside its aim, is judged by the processor-time ratio, the one the load leaves alone.
void printRatio(const char* title, const Ratios& r, double aim, std::optional<double> limit = std::nullopt)
{
    if (r.wall.empty()) {
        std::printf("  %-32s failed\n", title);
        return;
    }
    const Spread s = spread(r.wall);
    const Spread p = spread(r.processor);
    std::printf("  %-32s %.3f (min %.3f, max %.3f) %6.2f s  aim <= %.2f %-6s  processor %.3f (min %.3f, max %.3f,"
                " driver's own %.3f s)",
                title, s.median, s.least, s.most, r.seconds, aim, s.median <= aim ? "met" : "missed", p.median,
                p.least, p.most, spread(r.own).median);
    if (limit)
        std::printf("  limit <= %.2f %s", *limit, p.median <= *limit ? "met" : "missed");
    std::printf("\n");
    std::fflush(stdout);
}

// Alternates the two, `reps` times, starting with the other each time: a load that drifts
// weighs on both alike. A repetition in which either failed (another program ended a
// converter of this user) is measured again, up to `reps` more times; no ratios when too
// many failed.
using Timing = std::function<std::optional<double>()>;
Ratios ratios(int reps, const Timing& measured, const Timing& baseline)
{
    const auto timed = [](const Timing& run, Processor& processor) {
        const Processor before = processorSeconds();
        const auto wall = run();
        const Processor after = processorSeconds();
        processor = {after.own - before.own, after.children - before.children};
        return wall;
    };
    Ratios result;
    std::vector<double> times;
    for (int i = 0; static_cast<int>(result.wall.size()) < reps && i < 2 * reps; ++i) {
        std::optional<double> a, b;
        Processor pa, pb;
        if (i % 2) {
            b = timed(baseline, pb);
            a = timed(measured, pa);
        } else {
            a = timed(measured, pa);
            b = timed(baseline, pb);
        }
        if (!a || !b)
            continue;
        result.wall.push_back(*a / *b);
        result.processor.push_back(pb.total() > 0 ? pa.total() / pb.total() : 0);
        result.own.push_back(pa.own);
        times.push_back(*a);
    }
    result.seconds = times.empty() ? 0 : spread(times).median;
    return result;
}

struct Bench
{
    test::TempDir dir;
    std::string program = dir / "program";
    std::string converter = bench::LinkBenchConverter(program);
    BenchHost host;
    test::SleepPump pump;
    BatchDriver driver{host, host, pump, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }};

    Bench()
    {
        host.program = program;
        host.scratch = dir / "scratch";
        host.folder = dir / "out";
    }

    std::vector<std::string> tones(const std::string& stem, const std::string& extension, int count, int seconds)
    {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            const std::string path = dir / (stem + std::to_string(i) + extension);
            if (!bench::MakeTone(converter, path, 300 + 7 * (i % 90), seconds)) {
                std::fprintf(stderr, "cannot make %s\n", path.c_str());
                std::exit(1);
            }
            paths.push_back(path);
        }
        return paths;
    }

    // Nothing when the batch did not end "Done.".
    std::optional<double> viaDriver(const std::vector<std::string>& inputs, int format, int atOnce)
    {
        fs::remove_all(host.folder);
        host.format = format;
        host.atOnce = atOnce;
        const double taken = bench::TimeDriverBatch(driver, host, inputs);
        return host.caption == "Done." ? std::optional<double>(taken) : std::nullopt;
    }

    // The conversion lines run one after another; nothing when one of them failed.
    std::optional<double> direct(const std::vector<std::string>& inputs, int format)
    {
        const std::string folder = dir / "direct";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const auto start = Clock::now();
        for (const std::string& line :
             bench::ConversionLines({program, folder, format, host.bitrate, host.rate, host.channel, BenchConverterName()},
                                   inputs)) {
            if (!bench::RunDirectLine(line))
                return std::nullopt;
        }
        return Since(start);
    }
};

void pairs(Bench& b, int reps, bool flacOnly)
{
    std::printf("3-minute inputs, one at a time, driver / direct conversion line, %d repetitions:\n", reps);
    struct Format
    {
        const char* name;
        OutputFormat format;
    };
    const Format outputs[] = {{"MP3", OutputFormat::Mp3},
                              {"FLAC", OutputFormat::Flac},
                              {"OGG", OutputFormat::Ogg},
                              {"M4A", OutputFormat::M4a},
                              {"Opus", OutputFormat::Opus}};
    for (const char* in : {".mp3", ".flac", ".wav", ".ogg"}) {
        const std::vector<std::string> input = b.tones("pair", in, 1, 180);
        for (const Format& out : outputs) {
            const int index = static_cast<int>(out.format);
            const std::string title = std::string(in + 1) + " to " + out.name;
            const bool flac = std::string(in) == ".flac" || out.format == OutputFormat::Flac;
            if (flacOnly && !flac)
                continue;
            const Ratios r = ratios(
                reps, [&] { return b.viaDriver(input, index, 1); }, [&] { return b.direct(input, index); });
            printRatio(title.c_str(), r, 1.05, flac ? std::optional<double>(1.10) : std::nullopt);
        }
    }
}

void atOnce(Bench& b, int reps)
{
    const std::vector<std::string> inputs = b.tones("four", ".mp3", 4, 180);
    std::printf("four 3-minute MP3 inputs to MP3, %d repetitions, against the direct runs one after another:\n", reps);
    const auto one = ratios(reps, [&] { return b.viaDriver(inputs, 0, 1); }, [&] { return b.direct(inputs, 0); });
    printRatio("driver, one at a time", one, 1.05);
    const auto two = ratios(reps, [&] { return b.viaDriver(inputs, 0, 2); }, [&] { return b.direct(inputs, 0); });
    printRatio("driver, two at once", two, 0.55);
}

void memos(Bench& b, int reps, int count)
{
    const std::vector<std::string> inputs = b.tones("memo", ".mp3", count, 5);
    std::printf("%d MP3 inputs of 5 s to MP3, %d repetitions, against a direct loop:\n", count, reps);
    const auto one = ratios(reps, [&] { return b.viaDriver(inputs, 0, 1); }, [&] { return b.direct(inputs, 0); });
    printRatio("driver, one at a time", one, 1.15);
    const auto two = ratios(reps, [&] { return b.viaDriver(inputs, 0, 2); }, [&] { return b.direct(inputs, 0); });
    printRatio("driver, two at once", two, 0.60);
}

std::string installed(const char* name)
{
    const std::string path = std::string("/usr/bin/") + name;
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

std::size_t FilesIn(const std::string& folder, const std::string& extension)
{
    std::size_t count = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        count += entry.is_regular_file() && entry.file_size() > 0 && entry.path().extension() == extension;
    return count;
}

// A peer's run: its time, or nothing when it failed or did not write what it was asked to.
std::optional<double> peerRun(const std::vector<std::string>& arguments, const std::string& folder,
                              const std::string& extension, std::size_t atLeast)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto start = Clock::now();
    const bool ran = bench::RunDirect(arguments);
    const double taken = Since(start);
    if (!ran || FilesIn(folder, extension) < atLeast)
        return std::nullopt;
    return taken;
}

// A peer that fails even once prints "failed": its failures are its own, not the load's.
void peer(const char* title, const std::string& path, int reps, double aim, const Timing& ours, const Timing& theirs)
{
    if (path.empty()) {
        std::printf("  %-34s not installed (apt-get install it to compare)\n", title);
        return;
    }
    bool failed = false;
    Ratios r = ratios(reps, ours, [&]() -> std::optional<double> {
        const auto other = failed ? std::nullopt : theirs();
        failed = failed || !other;
        return other;
    });
    if (failed)
        r = {};
    printRatio(title, r, aim);
}

void peers(Bench& b, int reps)
{
    std::printf("against Debian's peers, %d repetitions (ratio: the driver / the peer; time: the driver's):\n", reps);
    const std::vector<std::string> four = b.tones("four", ".mp3", 4, 180);
    const std::string soundconverter = installed("soundconverter");
    peer("soundconverter -b -j 2, MP3 128k", soundconverter, reps, 0.35, [&] { return b.viaDriver(four, 0, 2); },
         [&]() -> std::optional<double> {
             const std::string folder = b.dir / "soundconverter";
             std::vector<std::string> arguments{soundconverter, "-b", "-f", "mp3", "-m", "cbr", "-q", "128", "-j", "2",
                                                "-e", "overwrite", "-o", folder};
             arguments.insert(arguments.end(), four.begin(), four.end());
             return peerRun(arguments, folder, ".mp3", four.size());
         });

    const std::vector<std::string> long20 = b.tones("long", ".mp3", 1, 1200);
    const std::string mp3splt = installed("mp3splt");
    peer("mp3splt -t 0.30, 20-minute MP3", mp3splt, reps, 3.0,
         [&] {
             b.host.copy = true;
             const auto taken = b.viaDriver(long20, 0, 1);
             b.host.copy = false;
             return taken;
         },
         [&]() -> std::optional<double> {
             const std::string folder = b.dir / "mp3splt";
             return peerRun({mp3splt, "-q", "-t", "0.30", "-d", folder, long20[0]}, folder, ".mp3", 40);
         });
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "all";
    const int reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int memoCount = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100;
    Bench b;
    std::printf("%u logical cores\n", std::thread::hardware_concurrency());
    if (what == "all" || what == "pairs" || what == "flac")
        pairs(b, reps, what == "flac");
    if (what == "all" || what == "atonce")
        atOnce(b, reps);
    if (what == "all" || what == "memos")
        memos(b, reps, memoCount);
    if (what == "all" || what == "peers")
        peers(b, reps);
    return 0;
}
