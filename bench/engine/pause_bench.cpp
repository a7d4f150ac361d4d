// How well and how fast the pauses place the cuts.
//
// Accuracy: generated inputs (a tone or noise at -6 dBFS peak, over a floor of noise from
// -60 to -20 dBFS) with pauses of 0.3 to 5 s at known places, each about 20 s after the one
// before. Their pauses are found by the engine's own runs, and the plans of "near a pause"
// (-s 20s, window 5 s) and "at every pause" (pauses of 0.3 s on) are compared with them: the
// share of cuts inside a pause and within 20 ms of its middle, and the cuts left in sound
// although a pause lay in the window.
// Speed: one 10-minute stereo MP3 at 44.1 kHz, its pauses found against its re-encoding to
// MP3 at 128 kbit/s, in the same run; then the driver's whole conversion, once plain and once
// near a pause with the map in the cache.
// Usage: pause_bench [FILES_PER_LEVEL] (default 1, each of 15 pauses; 0: the speed alone)
#include "engine/batch_driver.h"
#include "engine/command_lines.h"
#include "engine/pause_finding.h"
#include "engine/pause_map.h"
#include "bench_host.h"
#include "process/command_line.h"
#include "run_direct.h"
#include "test_support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace brisquel;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int PausesPerFile = 15;
constexpr double Spacing = 20;
constexpr double Window = 5;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs an engine command line with the real converter; what it printed.
std::string runLine(const std::string& line)
{
    std::vector<std::string> arguments = SplitCommandLine(line);
    arguments.erase(arguments.begin());
    return test::RunConverter(arguments);
}

struct Generated
{
    std::string path;
    std::vector<Pause> pauses;
    double duration;
};

Generated generate(const std::string& path, bool noise, double floorDb, std::mt19937& random)
{
    static constexpr double Lengths[] = {0.3, 0.5, 1, 2, 3, 5};
    Generated file{path, {}, 0};
    std::uniform_real_distribution<double> offset(-Window + 0.5, Window - 0.5);
    std::string gate;
    double previous = 0;
    for (int i = 0; i < PausesPerFile; ++i) {
        const double length = Lengths[i % 6];
        const double middle = previous + Spacing + offset(random);
        file.pauses.push_back({middle - length / 2, middle + length / 2});
        gate += "+between(t," + std::to_string(middle - length / 2) + "," + std::to_string(middle + length / 2) + ")";
        previous = middle;
    }
    file.duration = previous + Spacing;
    const std::string sound = noise ? "(2*random(0)-1)" : "sin(2*PI*440*t)";
    const double floor = std::pow(10.0, floorDb / 20);
    const std::string expression = "0.5*" + sound + "*(1-(0" + gate + "))+" + std::to_string(floor) + "*(2*random(1)-1)";
    test::RunConverter({"-f", "lavfi", "-i", "aevalsrc=exprs='" + expression + "':s=16000:d=" + std::to_string(file.duration),
                        "-c:a", "pcm_s16le", "-y", path});
    return file;
}

struct Tally
{
    int cuts = 0;
    int inPause = 0;
    int nearMiddle = 0;
    int inSoundWithPauseNear = 0;
};

void judge(const SplitPlan& plan, const Generated& file, bool nearMode, Tally& tally)
{
    for (std::size_t i = 0; i < plan.cuts.size(); ++i) {
        const double cut = plan.cuts[i];
        ++tally.cuts;
        const auto pause = std::find_if(file.pauses.begin(), file.pauses.end(),
                                        [cut](const Pause& p) { return cut >= p.start && cut <= p.end; });
        if (pause != file.pauses.end()) {
            ++tally.inPause;
            tally.nearMiddle += std::abs(cut - (pause->start + pause->end) / 2) <= 0.020;
        } else if (nearMode && plan.pieces[i + 1].clockAt) {
            const double clock = *plan.pieces[i + 1].clockAt;
            for (const Pause& p : file.pauses) {
                if (std::abs((p.start + p.end) / 2 - clock) > Window)
                    continue;
                ++tally.inSoundWithPauseNear;
                std::fprintf(stderr, "%s: cut at %.3f in sound, a pause of %.1f s at %.3f\n", file.path.c_str(), cut,
                             p.end - p.start, (p.start + p.end) / 2);
                break;
            }
        }
    }
}

void Print(const char* mode, const Tally& t)
{
    std::printf("%-16s cuts %4d  inside a pause %5.1f %%  within 20 ms of its middle %5.1f %%  in sound with a pause near %d\n",
                mode, t.cuts, 100.0 * t.inPause / std::max(1, t.cuts), 100.0 * t.nearMiddle / std::max(1, t.cuts),
                t.inSoundWithPauseNear);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int perLevel = argc > 1 ? std::max(0, std::atoi(argv[1])) : 1;
    test::TempDir dir;
    const std::string program = test::BinFolder();
    std::mt19937 random(24);

    // ---- accuracy
    Tally nearTally, atTally;
    int floorRuns = 0;
    SplitMode nearMode;
    nearMode.kind = SplitKind::NearPause;
    nearMode.windowSeconds = Window;
    SplitMode atMode;
    atMode.kind = SplitKind::AtPauses;
    atMode.pauseSeconds = NearPauseMinSeconds;
    atMode.minPieceSeconds = 5;
    int n = 0;
    for (const double floorDb : {-60.0, -50.0, -45.0, -35.0, -30.0, -25.0, -20.0}) {
        if (perLevel == 0)
            break;
        for (const bool noise : {false, true}) {
            for (int k = 0; k < perLevel; ++k) {
                std::fprintf(stderr, "in%d: %s over %.0f dBFS\n", n, noise ? "noise" : "tone", floorDb);
                const Generated file = generate(dir / ("in" + std::to_string(n++) + ".wav"), noise, floorDb, random);
                // Both modes find the same map: one finding serves them.
                PauseFinding finding(atMode, file.path, program, "conv.exe");
                int runs = 0;
                while (const auto run = finding.nextRun()) {
                    finding.read(runLine(*run));
                    ++runs;
                }
                floorRuns += runs > 2;
                judge(PlanSplit(file.duration, static_cast<int>(Spacing), nearMode, finding.pauses(), MinTailSeconds),
                      file, true, nearTally);
                judge(PlanSplit(file.duration, 0, atMode, finding.pauses(), MinTailSeconds), file, false, atTally);
            }
        }
    }
    std::printf("accuracy: %d files, floors -60 to -20 dBFS under a -6 dBFS tone or noise; %d needed the floor's level\n",
                n, floorRuns);
    Print("near a pause", nearTally);
    Print("at every pause", atTally);

    // ---- speed
    const std::string input = dir / "long.mp3";
    test::RunConverter({"-f", "lavfi", "-i", "sine=frequency=440:duration=600:sample_rate=44100", "-af",
                        "volume='if(lt(mod(t,20),1),0,1)':eval=frame", "-ac", "2", "-b:a", "128k", "-y", input});
    ConversionSettings settings;
    settings.programFolder = program;
    settings.input = input;
    settings.outputFolder = OutputFolder(dir / "direct");
    settings.bitrateText = "128";
    settings.rateText = "44100";
    settings.durationSeconds = 600;
    fs::create_directories(dir / "direct");
    std::vector<double> finding, encoding;
    for (int i = 0; i < 3; ++i) {
        auto start = Clock::now();
        runLine(PauseCommandLine(program, input, -40, NearPauseMinSeconds, "conv.exe"));
        finding.push_back(Since(start));
        start = Clock::now();
        runLine(ConversionCommandLine(settings));
        encoding.push_back(Since(start));
    }
    std::printf("speed: finding the pauses of 10 min of MP3 %.2f s, re-encoding it to MP3 128k %.2f s: %.1f %%\n",
                Median(finding), Median(encoding), 100 * Median(finding) / Median(encoding));

    test::SleepPump pump;
    // The driver's runs under the benches' own converter name, which no test beside it ends.
    bench::BenchHost host;
    host.program = dir / "program";
    bench::LinkBenchConverter(host.program);
    host.scratch = dir / "scratch";
    host.folder = dir / "out";
    fs::create_directories(host.scratch);
    BatchDriver driver(host, host, pump, [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    SplitMode cached;
    cached.kind = SplitKind::NearPause;
    cached.windowSeconds = 5;
    cached.pauseCacheFolder = dir / "cache";
    const auto batch = [&](const SplitMode& mode) {
        fs::remove_all(host.folder);
        fs::create_directories(host.folder);
        host.splitMode_ = mode;
        const double took = bench::TimeDriverBatch(driver, host, {input});
        for (const FileOutcome& file : host.ended.files) {
            if (file.result == FileResult::Failed)
                std::fprintf(stderr, "%s: %s\n", file.input.c_str(), file.reason.c_str());
        }
        return took;
    };
    batch(cached); // fills the cache
    std::vector<double> plain, withCache;
    for (int i = 0; i < 5; ++i) {
        plain.push_back(batch({}));
        withCache.push_back(batch(cached));
    }
    std::printf("speed: the driver's conversion plain %.2f s, near a pause from the cache %.2f s: %+.1f %%\n",
                Median(plain), Median(withCache), 100 * (Median(withCache) - Median(plain)) / Median(plain));
    // What the cache adds to a file's steps, apart from the converter's runs: the lookup and
    // the plan. The driver's times above vary more than that with the machine's load.
    constexpr int Lookups = 200;
    const auto start = Clock::now();
    std::size_t cuts = 0;
    for (int i = 0; i < Lookups; ++i) {
        PauseFinding lookup(cached, input, program, "conv.exe");
        if (lookup.nextRun())
            std::fprintf(stderr, "the cache missed\n");
        cuts += PlanSplit(600, 30, cached, lookup.pauses(), MinTailSeconds).cuts.size();
    }
    const double each = Since(start) / Lookups;
    std::printf("speed: a cached lookup and plan take %.3f ms (%zu cuts): %.4f %% of the plain conversion\n",
                each * 1000, cuts / Lookups, 100 * each / Median(plain));
    return 0;
}
