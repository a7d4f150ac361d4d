#include "engine/batch_driver.h"
#include "fake_batch_host.h"
#include "started_process.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

const char* const FakeVariables[] = {"FAKE_CONV_LOG",        "FAKE_CONV_DURATION", "FAKE_CONV_EXIT",
                                     "FAKE_CONV_SLEEP_MS",   "FAKE_CONV_ERROR",    "FAKE_CONV_ERROR_EXIT",
                                     "FAKE_CONV_FAIL_MATCH", "FAKE_CONV_HANG_MATCH", "FAKE_CONV_GATE_MATCH",
                                     "FAKE_CONV_GATE_FILE"};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

// The driver on a fake window, converting through the scripted converter, which logs the
// arguments of every run it is started for.
class BatchDriverTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : FakeVariables)
            unsetenv(name);
        setenv("FAKE_CONV_LOG", (dir / "runs.log").c_str(), 1);
        fs::create_directories(dir / "in");
        host.program = test::MakeFakeProgramFolder(dir / "prog");
        host.scratch = dir / "cache/brisquel/tmp";
        host.folder = dir / "out";
        host.report = dir / "state/brisquel/last-batch.txt";
    }
    void TearDown() override
    {
        for (const char* name : FakeVariables)
            unsetenv(name);
    }

    std::string input(const std::string& name)
    {
        const std::string path = dir / ("in/" + name);
        test::WriteFile(path, "audio");
        return path;
    }

    // The start click, then the tick of Timer1 it arms.
    void runBatch()
    {
        driver.StartConversion();
        if (host.startTimer)
            driver.onStartTimerTick();
    }

    // The converter writes a file's pieces into a hidden folder of the batch's own inside the
    // output folder; the runs are read as if it wrote in place.
    std::vector<std::string> runs()
    {
        static const std::string prefix = "/.brisquel-partial-";
        std::vector<std::string> result;
        for (std::string line : Lines(test::ReadFile(dir / "runs.log"))) {
            // The runs that write each piece's tags are the real converter's tests' to check.
            if (line.find("| ffmetadata |") != std::string::npos)
                continue;
            // "/.brisquel-partial-XXXXXX/<name>/" stands for "/".
            for (std::size_t at = 0; (at = line.find(prefix, at)) != std::string::npos;) {
                const std::size_t name = at + prefix.size() + 6;
                const std::size_t end = name < line.size() && line[name] == '/' ? line.find_first_of("/|", name + 1)
                                                                                 : std::string::npos;
                if (end == std::string::npos || line[end] != '/') {
                    at += prefix.size();
                    continue;
                }
                line.replace(at, end - at, "");
                ++at;
            }
            result.push_back(line);
        }
        return result;
    }
    std::string conversionOf(const std::string& in, const std::string& out, const std::string& options)
    {
        return "-i | " + in + " | -f | segment | -segment_time | 30 | -reset_timestamps | 1 | " + options + " | " + out;
    }
    bool exists(const std::string& path) const { return fs::exists(path); }

    // The calls from the given one on, without the bar's widths.
    std::vector<std::string> callsFrom(const std::string& first) const
    {
        std::vector<std::string> result;
        bool on = false;
        for (const std::string& call : host.calls) {
            on = on || call == first;
            if (on && (!call.starts_with("width ") || call == "width 0"))
                result.push_back(call);
        }
        return result;
    }

    static constexpr const char* Mp3Options =
        "-y | -map_metadata | 0 | -id3v2_version | 3 | -vn | -ab | 128k | -ar | 44100 | -ac | 2 | "
        "-segment_format_options | write_xing=0";

    test::TempDir dir;
    test::FakeBatchHost host;
    test::SleepPump pump;
    std::vector<std::string> messages;
    // Moved by the tests that read the time left; still for the others.
    std::chrono::steady_clock::time_point now{};
    BatchDriver driver{host, host, pump, [this](const std::string& text) { messages.push_back(text); },
                       ConverterSilenceLimit, [this] { return now; }};
};

TEST_F(BatchDriverTest, EmptyQueueAsksForAFile)
{
    runBatch();
    EXPECT_EQ(host.calls, std::vector<std::string>{"message warning Add: Please add a file"});
}

TEST_F(BatchDriverTest, Mp3FileIsProbedThenConvertedAndTheBatchEnds)
{
    const std::string in = input("a.b.mp3");
    host.queue = {in};
    host.sound = 0;
    driver.StartConversion();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"toolbar off", "convert stop", "timer1 on"}));
    driver.onStartTimerTick();

    EXPECT_EQ(runs(), (std::vector<std::string>{"-i | " + in, conversionOf(in, host.folder + "/a.b%05d.mp3", Mp3Options)}));
    EXPECT_TRUE(host.queue.empty());
    EXPECT_TRUE(exists(host.folder + "/a.b00002.mp3"));
    EXPECT_TRUE(fs::is_directory(host.scratch));
    EXPECT_EQ(fs::status(host.scratch).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(driver.totalSeconds(), 0);
    // The probe's 65 seconds and the first progress line, 30 seconds.
    EXPECT_EQ(host.count("caption 46.1%"), 1);
    EXPECT_EQ(callsFrom("timer1 off"),
              (std::vector<std::string>{"timer1 off", "caption Preparing Files...", "timer2 on", "timer2 off",
                                        "caption 46.1%", "remove", "open " + host.folder, "sound", "dropzone",
                                        "timer2 off", "convert start", "toolbar on", "width 0", "caption Done.",
                                        "batch ended"}));
    EXPECT_TRUE(messages.empty());
}

// The converter reads FLAC itself: no first pass, nothing written to the scratch folder.
TEST_F(BatchDriverTest, FlacIsProbedAndConvertedAsItIs)
{
    const std::string in = input("x.FLAC");
    host.queue = {in};
    runBatch();
    EXPECT_EQ(runs(), (std::vector<std::string>{"-i | " + in, conversionOf(in, host.folder + "/x%05d.mp3", Mp3Options)}));
    EXPECT_FALSE(exists(host.scratch) && !fs::is_empty(host.scratch));
    EXPECT_EQ(host.caption, "Done.");
    EXPECT_EQ(host.count("sound"), 0);
}

// The start of a FLAC file of two channels and 16 bits whose STREAMINFO states `samples`.
std::string flacStart(std::uint64_t rate, std::uint64_t samples)
{
    std::string bytes = std::string("fLaC") + '\x80' + std::string(2, '\0') + '\x22';
    bytes += std::string("\x10\x00\x10\x00", 4) + std::string(6, '\0');
    const std::uint64_t fields = rate << 44 | std::uint64_t{1} << 41 | std::uint64_t{15} << 36 | samples;
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>((fields >> shift) & 0xff);
    return bytes + std::string(16, '\0') + "frames";
}

// An input of 130 s whose header states its length, or (`stated` false) the same input whose
// header does not.
struct StatedLengthRow
{
    const char* name;
    const char* extension;
    void (*make)(const std::string& path, bool stated);
};

void PrintTo(const StatedLengthRow& row, std::ostream* out) { *out << row.name; }

class StatedLengthTest : public BatchDriverTest, public testing::WithParamInterface<StatedLengthRow>
{
};

// The byte of the file just after `marker`, replaced by `bytes`.
void Overwrite(const std::string& path, const std::string& marker, const std::string& bytes)
{
    std::string file = test::ReadFile(path);
    const std::size_t at = file.find(marker);
    ASSERT_NE(at, std::string::npos) << path;
    test::WriteFile(path, file.replace(at + marker.size(), bytes.size(), bytes));
}

// A header that states the length stands in for the probe: one run, and the bar goes by the
// header's 130 s (30 s of it is 23.0 %), not by the 65 s the converter says; the status line
// shows the time left. Without a stated length, the probe finds it.
TEST_P(StatedLengthTest, TakesThePlaceOfTheProbe)
{
    const std::string in = dir / ("in/song." + std::string(GetParam().extension));
    GetParam().make(in, true);
    host.queue = {in};
    host.onCall = [&](const std::string&) { now += std::chrono::seconds(1); };
    // WAV pieces take no tags, so nothing but the length is read for them.
    host.format = 3;
    runBatch();
    ASSERT_EQ(runs().size(), 1u) << testing::PrintToString(runs());
    EXPECT_EQ(runs().front().rfind("-i | " + in + " | -f | segment", 0), 0u) << runs().front();
    EXPECT_EQ(host.count("caption 23.0%"), 1);
    EXPECT_TRUE(std::any_of(host.statuses.begin(), host.statuses.end(),
                            [](const std::string& status) { return status.find(" left") != std::string::npos; }));
    EXPECT_EQ(host.caption, "Done.");

    GetParam().make(in, false);
    host.queue = {in};
    fs::remove(dir / "runs.log");
    runBatch();
    ASSERT_FALSE(runs().empty());
    EXPECT_EQ(runs().front(), "-i | " + in);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StatedLengthTest,
    testing::Values(StatedLengthRow{"Flac", "flac",
                                    [](const std::string& path, bool stated) {
                                        test::WriteFile(path, flacStart(44100, stated ? 130 * 44100 : 0));
                                    }},
                    StatedLengthRow{"Wav", "wav",
                                    [](const std::string& path, bool stated) {
                                        test::MakeTone(path, {130, 440, 8000}, {"-c:a", "pcm_u8", "-f", "wav"});
                                        if (!stated) // as a stream written where it could not go back
                                            Overwrite(path, "data", std::string(4, '\xff'));
                                    }},
                    StatedLengthRow{"Mp3", "mp3",
                                    [](const std::string& path, bool stated) {
                                        test::MakeTone(path, {130, 440, 22050},
                                                       {"-b:a", "32k", "-f", "mp3", "-write_xing", stated ? "1" : "0"});
                                    }},
                    StatedLengthRow{"Ogg", "ogg",
                                    [](const std::string& path, bool stated) {
                                        test::MakeTone(path, {130, 440, 22050}, {"-c:a", "libvorbis", "-f", "ogg"});
                                        if (!stated) // cut short
                                            fs::resize_file(path, fs::file_size(path) - 1);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A host that names no pause cache has it kept in the scratch area, beside the scratch
// folder that is wiped: a second run finds the map there.
TEST_F(BatchDriverTest, PausesAreKeptInTheScratchAreaWhenTheHostNamesNoCache)
{
    host.splitMode_.kind = SplitKind::NearPause;
    host.splitMode_.windowSeconds = 5;
    host.queue = {input("a.mp3")};
    runBatch();
    EXPECT_EQ(host.caption, "Done.");
    const fs::path cache = dir / "cache/brisquel/pauses";
    ASSERT_TRUE(fs::is_directory(cache));
    EXPECT_EQ(std::distance(fs::directory_iterator(cache), fs::directory_iterator()), 1);

    const std::size_t runsBefore = runs().size();
    host.queue = {dir / "in/a.mp3"};
    runBatch();
    EXPECT_EQ(runs().size(), runsBefore + 2) << "the probe and the conversion only";
}

TEST_F(BatchDriverTest, StaleScratchWavIsDeletedBeforeTheProbe)
{
    fs::create_directories(host.scratch);
    const std::string wav = host.scratch + "/tmp.wav";
    test::WriteFile(wav, "left from a crash");
    bool staleAtConversion = true;
    host.onCall = [&](const std::string& call) {
        if (call == "timer2 off" && !host.queue.empty())
            staleAtConversion = exists(wav);
    };
    host.queue = {input("a.mp3")};
    runBatch();
    EXPECT_FALSE(staleAtConversion);
}

TEST_F(BatchDriverTest, EntriesAddedDuringTheBatchAreConverted)
{
    const std::string a = input("a.mp3");
    const std::string b = input("b.mp3");
    host.queue = {a};
    // Dropped while the first file converts.
    pump.onPending = [&] {
        if (host.count("timer2 off") == 1 && host.queue.size() == 1 && host.queue[0] == a)
            host.queue.push_back(b);
    };
    runBatch();
    const auto log = runs();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], conversionOf(a, host.folder + "/a%05d.mp3", Mp3Options));
    EXPECT_EQ(log[3], conversionOf(b, host.folder + "/b%05d.mp3", Mp3Options));
    EXPECT_TRUE(host.queue.empty());
    EXPECT_EQ(host.count("open " + host.folder), 1);
}

TEST_F(BatchDriverTest, SettingsChangedDuringAFileApplyFromTheNextOne)
{
    host.queue = {input("a.mp3"), input("b.mp3")};
    const std::string other = dir / "other";
    pump.onPending = [&] {
        if (host.count("timer2 off") == 1 && host.format == 0) {
            host.format = 3;
            host.folder = other;
            fs::create_directories(other);
        }
    };
    runBatch();
    EXPECT_TRUE(exists(dir / "out/a00000.mp3"));
    EXPECT_TRUE(exists(other + "/b00000.wav"));
    EXPECT_FALSE(exists(dir / "out/b00000.wav"));
    EXPECT_EQ(host.caption, "Done.");
}

TEST_F(BatchDriverTest, SplitTextThatCannotBeReadKeepsThePreviousFilesLength)
{
    host.queue = {input("a.mp3"), input("b.mp3")};
    host.split = "45";
    pump.onPending = [&] {
        if (host.count("timer2 off") == 1)
            host.split = "abc";
    };
    runBatch();
    auto log = runs();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(log[3].find("-segment_time | 45 |"), std::string::npos) << log[3];

    // A new batch starts from 0, which does not split.
    pump.onPending = nullptr;
    host.queue = {input("c.mp3")};
    runBatch();
    log = runs();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_NE(log[5].find("-segment_time | 2147483647 |"), std::string::npos) << log[5];
    EXPECT_TRUE(exists(dir / "out/c00000.mp3"));
    EXPECT_FALSE(exists(dir / "out/c00001.mp3"));
}

TEST_F(BatchDriverTest, StrayConverterIsEndedWhenAFileIsPrepared)
{
    fs::create_directories(dir / "stray");
    test::StartedProcess stray(
        test::namedStart(dir / "stray", "conv.exe", test::FakeConverterPath(), {"--script", "sleep", "30000"}));

    host.endsStrays = true;
    host.queue = {input("a.mp3")};
    runBatch();
    int status = 0;
    ASSERT_TRUE(stray.waitEnded(test::WaitBound, &status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(host.caption, "Done.");
}

TEST_F(BatchDriverTest, FailedFilesAreReportedAfterTheEndSteps)
{
    setenv("FAKE_CONV_ERROR", "Invalid data found when processing input", 1);
    setenv("FAKE_CONV_FAIL_MATCH", "bad", 1);
    host.queue = {input("good.mp3")};
    for (int i = 0; i < 11; ++i)
        host.queue.push_back(input("bad" + std::to_string(i) + ".mp3"));
    host.sound = 0;
    runBatch();

    EXPECT_TRUE(host.queue.empty());
    std::string report = "11 files were not converted:\n";
    for (int i = 0; i < 10; ++i)
        report += "\nbad" + std::to_string(i) + ".mp3: Invalid data found when processing input";
    report += "\nand 1 more";
    EXPECT_EQ(callsFrom("open " + host.folder),
              (std::vector<std::string>{"open " + host.folder, "sound", "dropzone", "timer2 off", "convert start",
                                        "toolbar on", "width 0", "caption Done, 11 failed.", "batch ended",
                                        "message warning Convert: " + report}));
}

struct FailureRow
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    bool staleSegment; // a segment of the same name left from an earlier run
    bool failed;
};

void PrintTo(const FailureRow& row, std::ostream* os)
{
    *os << row.name;
}

class BatchFailure : public BatchDriverTest, public testing::WithParamInterface<FailureRow>
{
};

TEST_P(BatchFailure, IsCounted)
{
    for (const auto& [name, value] : GetParam().environment)
        setenv(name, value, 1);
    if (GetParam().staleSegment) {
        fs::create_directories(host.folder);
        test::WriteFile(host.folder + "/a00000.mp3", "old");
        // Older than anything this run writes, whatever the clock's grain.
        fs::last_write_time(host.folder + "/a00000.mp3", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    host.queue = {input("a.mp3")};
    runBatch();
    EXPECT_EQ(host.caption, GetParam().failed ? "Done, 1 failed." : "Done.");
    EXPECT_EQ(host.count("open " + host.folder), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchFailure,
    testing::Values(FailureRow{"Converted", {}, false, false},
                    FailureRow{"ConvertedOverAnEarlierRun", {}, true, false},
                    FailureRow{"NonZeroExitDespiteOutput", {{"FAKE_CONV_EXIT", "1"}}, false, true},
                    FailureRow{"NothingWrittenWithExitZero",
                               {{"FAKE_CONV_ERROR", "Invalid data"}, {"FAKE_CONV_ERROR_EXIT", "0"}}, false, true},
                    FailureRow{"OnlyAnEarlierRunsOutput",
                               {{"FAKE_CONV_ERROR", "Invalid data"}, {"FAKE_CONV_ERROR_EXIT", "0"}}, true, true}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

TEST_F(BatchDriverTest, MissingConverterStopsTheBatchWithOneMessage)
{
    host.program = dir / "empty";
    host.queue = {input("a.mp3"), input("b.flac")};
    host.sound = 0;
    runBatch();
    EXPECT_EQ(messages, std::vector<std::string>{"File or command not found"});
    EXPECT_EQ(host.queue.size(), 2u);
    EXPECT_EQ(callsFrom("caption Preparing Files..."),
              (std::vector<std::string>{"caption Preparing Files...", "timer2 on", "timer2 off", "convert start",
                                        "toolbar on", "width 0", "caption Stopped.", "batch ended"}));
}

TEST_F(BatchDriverTest, AnimationTickMovesTheBar)
{
    host.width = 5400;
    host.onAnimationTick();
    EXPECT_EQ(host.width, 101);
    host.onAnimationTick();
    EXPECT_EQ(host.width, 201);
}

// Within one batch no file writes over what an earlier file wrote, nor over a queued input;
// results of earlier batches are replaced as before.
TEST_F(BatchDriverTest, SameNamedOutputsStepAsideWithinTheBatch)
{
    fs::create_directories(dir / "in/x");
    fs::create_directories(dir / "in/y");
    const std::string first = input("x/a.mp3");
    const std::string second = input("y/a.mp3");
    host.folder = dir / "in";
    fs::create_directories(host.folder);
    test::WriteFile(host.folder + "/REC.wav", "audio");
    const std::string recording = host.folder + "/REC.wav";
    // An input named like REC.wav's first segment, in the output folder.
    const std::string segmentNamed = host.folder + "/REC00000.mp3";
    test::WriteFile(segmentNamed, "keep me");
    // An earlier batch's result: replaced, as re-running a batch replaces its results.
    test::WriteFile(host.folder + "/a00000.mp3", "earlier batch");
    host.queue = {first, second, recording, segmentNamed};
    runBatch();

    EXPECT_EQ(host.caption, "Done.");
    for (const char* name : {"a00000.mp3", "a (2)00000.mp3", "REC (2)00000.mp3", "REC0000000000.mp3"})
        EXPECT_TRUE(exists(host.folder + "/" + name)) << name;
    EXPECT_NE(test::ReadFile(host.folder + "/a00000.mp3"), "earlier batch");
    EXPECT_EQ(test::ReadFile(segmentNamed), "keep me");
}

// What cannot be converted is said before any converter runs for it, and the batch goes on.
TEST_F(BatchDriverTest, AnEntryKnownBadFailsWithoutTheConverter)
{
    const std::string fifo = dir / "in/stream.mp3";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string copy = host.scratch + "/b.tmp";
    host.queue = {fifo, copy, input("good.mp3")};
    host.sources[copy] = "/media/c/b.mp3";
    host.intakeFailures[copy] = "could not copy to the scratch folder: No space left on device";
    runBatch();

    EXPECT_EQ(host.caption, "Done, 2 failed.");
    EXPECT_EQ(host.calls.back(), "message warning Convert: 2 files were not converted:\n"
                                 "\nstream.mp3: not a regular file"
                                 "\nb.mp3: could not copy to the scratch folder: No space left on device");
    for (const std::string& run : runs())
        EXPECT_EQ(run.find("stream.mp3"), std::string::npos) << run;
    EXPECT_EQ(runs().size(), 2u) << "only the good file was probed and converted";
    EXPECT_TRUE(host.queue.empty());
}

// A converter that goes silent is ended after the silence limit; what it wrote is removed.
// One that fails after writing part of its output leaves nothing that looks complete either.
TEST_F(BatchDriverTest, AFailedRunLeavesNoPartialOutput)
{
    BatchDriver quick{host, host, pump, [this](const std::string& text) { messages.push_back(text); },
                      std::chrono::milliseconds(500)};
    setenv("FAKE_CONV_HANG_MATCH", "hang", 1);
    host.queue = {input("hang.mp3"), input("good.mp3")};
    host.sound = 0;
    quick.StartConversion();
    quick.onStartTimerTick();

    EXPECT_EQ(host.caption, "Done, 1 failed.");
    EXPECT_EQ(host.calls.back(), "message warning Convert: 1 file was not converted:\n"
                                 "\nhang.mp3: the converter stopped responding (partial output removed)");
    EXPECT_FALSE(exists(host.folder + "/hang00000.mp3"));
    EXPECT_TRUE(exists(host.folder + "/good00002.mp3"));
    EXPECT_TRUE(test::ConverterProcessesOn("hang.mp3").empty());

    unsetenv("FAKE_CONV_HANG_MATCH");
    setenv("FAKE_CONV_EXIT", "1", 1);
    host.queue = {input("cut.mp3")};
    runBatch();
    EXPECT_EQ(host.caption, "Done, 1 failed.");
    EXPECT_NE(host.calls.back().find("cut.mp3: "), std::string::npos);
    EXPECT_NE(host.calls.back().find("(partial output removed)"), std::string::npos) << host.calls.back();
    EXPECT_FALSE(exists(host.folder + "/cut00000.mp3"));
}

// The window is closing: the converter is ended, the batch returns without its end steps,
// and nothing half converted stays.
TEST_F(BatchDriverTest, AnAbandonedBatchReturnsAtOnceAndRemovesItsPartialOutput)
{
    setenv("FAKE_CONV_SLEEP_MS", "60000", 1);
    host.queue = {input("long.mp3"), input("next.mp3")};
    host.onCall = [this](const std::string& call) {
        if (call.starts_with("caption ") && call.ends_with("%"))
            driver.abandonBatch();
    };
    const auto start = std::chrono::steady_clock::now();
    runBatch();

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(driver.isRunning());
    EXPECT_EQ(host.count("open " + host.folder), 0);
    EXPECT_FALSE(exists(host.folder + "/long00000.mp3"));
    EXPECT_FALSE(exists(host.folder + "/next00000.mp3"));
    EXPECT_TRUE(test::ConverterProcessesOn("long.mp3").empty());
}

struct NoChoiceRow
{
    const char* name;
    int format;
    std::string bitrate, rate;
    int channel;
    const char* message; // nullptr: the batch starts
};

void PrintTo(const NoChoiceRow& row, std::ostream* os)
{
    *os << row.name;
}

class NoChoice : public BatchDriverTest, public testing::WithParamInterface<NoChoiceRow>
{
};

// A list that the chosen format uses and that shows no choice (setup.ini held -1) stops the
// start; one the format does not use does not.
TEST_P(NoChoice, StopsTheStartOnlyWhenTheFormatUsesTheList)
{
    host.queue = {input("a.mp3")};
    host.format = GetParam().format;
    host.bitrate = GetParam().bitrate;
    host.rate = GetParam().rate;
    host.channel = GetParam().channel;
    driver.StartConversion();
    if (GetParam().message) {
        EXPECT_EQ(host.calls, std::vector<std::string>{std::string("message warning Convert: ") + GetParam().message});
        EXPECT_FALSE(host.startTimer);
    } else {
        EXPECT_TRUE(host.startTimer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoChoice,
    testing::Values(NoChoiceRow{"Mp3NoBitrate", 0, "", "44100", 1, "Please choose a bitrate"},
                    NoChoiceRow{"Mp3NoRate", 0, "128", "", 1, "Please choose a sample rate"},
                    NoChoiceRow{"Mp3NoChannel", 0, "128", "44100", -1, "Please choose a channel"},
                    NoChoiceRow{"MpgNoRate", 8, "128", "", 1, "Please choose a sample rate"},
                    NoChoiceRow{"AacNoBitrate", 6, "", "44100", 1, "Please choose a bitrate"},
                    NoChoiceRow{"AacNeedsNoRate", 6, "128", "", -1, nullptr},
                    NoChoiceRow{"WavNeedsNone", 3, "", "", -1, nullptr},
                    NoChoiceRow{"M4aNoChannel", 9, "128", "44100", -1, "Please choose a channel"},
                    NoChoiceRow{"OpusNeedsNoRate", 10, "128", "", 1, nullptr},
                    NoChoiceRow{"OpusNoBitrate", 10, "", "48000", 1, "Please choose a bitrate"},
                    NoChoiceRow{"NoFormatCountsAsMp3", -1, "", "44100", 1, "Please choose a bitrate"}),
    [](const testing::TestParamInfo<NoChoiceRow>& info) { return std::string(info.param.name); });

struct OutputFolderRow
{
    const char* name;
    const char* folder;   // under the test's folder; nullptr: an empty text
    const char* file;     // a file made there first; nullptr: none
    const char* locked;   // a folder made read-only for its owner first; nullptr: none
    const char* reason;   // nullptr: the batch starts
};

void PrintTo(const OutputFolderRow& row, std::ostream* os)
{
    *os << row.name;
}

class OutputFolderAtStart : public BatchDriverTest, public testing::WithParamInterface<OutputFolderRow>
{
};

// The output folder is made with its parents, or the start is refused with one message
// that says why: no file is tried against a folder that cannot take its pieces.
TEST_P(OutputFolderAtStart, IsMadeWithItsParentsOrRefusedWithItsReason)
{
    const OutputFolderRow& row = GetParam();
    if (row.locked && geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root from writing";
    if (row.file)
        test::WriteFile(dir / row.file, "not a folder");
    if (row.locked) {
        fs::create_directories(dir / row.locked);
        fs::permissions(dir / row.locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    host.queue = {input("a.mp3")};
    host.folder = row.folder ? dir / row.folder : std::string();
    driver.StartConversion();
    if (row.locked)
        fs::permissions(dir / row.locked, fs::perms::owner_all);
    if (row.reason) {
        EXPECT_EQ(host.calls, std::vector<std::string>{"message warning Convert: The output folder \"" + host.folder
                                                       + "\" cannot be used (" + row.reason
                                                       + "). Please choose another folder."});
        EXPECT_FALSE(host.startTimer);
        EXPECT_EQ(host.queue.size(), 1u);
    } else {
        EXPECT_TRUE(host.startTimer);
        EXPECT_TRUE(fs::is_directory(host.folder));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputFolderAtStart,
    testing::Values(OutputFolderRow{"IsAFile", "out", "out", nullptr, "Not a directory"},
                    OutputFolderRow{"UnderAFile", "out/pieces", "out", nullptr, "Not a directory"},
                    OutputFolderRow{"EmptyText", nullptr, nullptr, nullptr, "No such file or directory"},
                    OutputFolderRow{"MissingParentsAreMade", "a/b c/out", nullptr, nullptr, nullptr},
                    OutputFolderRow{"ReadOnly", "locked", nullptr, "locked", "Permission denied"},
                    OutputFolderRow{"MissingUnderReadOnly", "locked/out", nullptr, "locked", "Permission denied"}),
    [](const testing::TestParamInfo<OutputFolderRow>& info) { return std::string(info.param.name); });

// A failure inside the batch must not leave the window locked behind a batch that no longer
// runs.
TEST_F(BatchDriverTest, AnExceptionOutOfTheBatchUnlocksTheControls)
{
    host.queue = {input("a.mp3")};
    host.onCall = [](const std::string& call) {
        if (call == "caption Preparing Files...")
            throw std::runtime_error("broken window");
    };
    driver.StartConversion();
    EXPECT_THROW(driver.onStartTimerTick(), std::runtime_error);
    EXPECT_FALSE(driver.isRunning());
    EXPECT_EQ(host.count("convert start"), 1);
    EXPECT_EQ(host.count("toolbar on"), 1);
}

// With SIGCHLD ignored the kernel reaps the converter unasked and its status is lost: that
// is no success.
TEST_F(BatchDriverTest, ALostExitStatusIsNoSuccess)
{
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &previous);
    host.queue = {input("a.mp3")};
    runBatch();
    sigaction(SIGCHLD, &previous, nullptr);
    EXPECT_EQ(host.caption, "Done, 1 failed.");
    EXPECT_NE(host.calls.back().find("a.mp3: the converter's exit status was lost"), std::string::npos)
        << host.calls.back();
}

// A folder that can be written but not listed hides what was written: the exit status
// decides, in place of a report that blames every file with the converter's summary line.
TEST_F(BatchDriverTest, AnUnlistableOutputFolderIsJudgedByTheExitStatus)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root lists every folder";
    fs::create_directories(host.folder);
    fs::permissions(host.folder, fs::perms::owner_write | fs::perms::owner_exec);
    host.queue = {input("a.mp3"), input("bad.mp3")};
    setenv("FAKE_CONV_EXIT", "0", 1);
    setenv("FAKE_CONV_ERROR", "Invalid data found when processing input", 1);
    setenv("FAKE_CONV_FAIL_MATCH", "bad", 1);
    runBatch();
    fs::permissions(host.folder, fs::perms::owner_all);
    EXPECT_EQ(host.caption, "Done, 1 failed.");
    EXPECT_NE(host.calls.back().find("bad.mp3: Invalid data found when processing input"), std::string::npos)
        << host.calls.back();
    EXPECT_TRUE(exists(host.folder + "/a00000.mp3"));
}

// Where a stop lands: while the probe runs (made to hang on the input), once the
// conversion has shown progress (the converter then lingers), or after the conversion while
// the pieces' tags are written.
enum class StopAt { Probe, Conversion, Tags };

struct StopRow
{
    const char* name;
    const char* file;
    const char* hangOn; // FAKE_CONV_HANG_MATCH
    StopAt at;
    std::size_t runsStarted;
};

void PrintTo(const StopRow& row, std::ostream* os)
{
    *os << row.name;
}

class BatchStop : public BatchDriverTest, public testing::WithParamInterface<StopRow>
{
};

TEST_P(BatchStop, EndsTheRunKeepsTheFilesQueuedAndSkipsTheEndSteps)
{
    const StopRow& row = GetParam();
    const std::string first = input(row.file);
    const std::string second = input("b.mp3");
    host.queue = {first, second};
    host.sound = 0;
    if (row.hangOn)
        setenv("FAKE_CONV_HANG_MATCH", row.hangOn, 1);
    else if (row.at == StopAt::Conversion)
        setenv("FAKE_CONV_SLEEP_MS", "60000", 1);
    int stops = 0;
    const auto stop = [&] {
        driver.requestStop();
        driver.requestStop(); // the second click adds nothing
        ++stops;
    };
    if (row.at == StopAt::Conversion) {
        host.onCall = [&](const std::string& call) {
            if (call.starts_with("caption ") && call.ends_with("%") && stops == 0)
                stop();
        };
    } else if (row.at == StopAt::Tags) {
        host.onPhase = [&](const std::string&, FilePhase phase) {
            if (phase == FilePhase::Finishing && stops == 0)
                stop();
        };
    } else {
        pump.onPending = [&] {
            if (host.count("timer2 on") == 1 && stops == 0 && runs().size() == 1)
                stop();
        };
    }
    runBatch();

    EXPECT_EQ(stops, 1);
    EXPECT_EQ(runs().size(), row.runsStarted);
    EXPECT_TRUE(test::ConverterProcessesOn(first).empty());
    EXPECT_EQ(host.queue, (std::vector<std::string>{first, second}));
    EXPECT_FALSE(fs::exists(host.folder) && !fs::is_empty(host.folder)) << "segments of the stopped run stay";
    EXPECT_FALSE(exists(host.scratch + "/tmp.wav"));
    EXPECT_EQ(host.count("open " + host.folder) + host.count("sound") + host.count("dropzone"), 0);
    EXPECT_EQ(callsFrom("convert start"),
              (std::vector<std::string>{"convert start", "toolbar on", "width 0", "caption Stopped.", "batch ended"}));
    const auto convertStart = std::find(host.calls.begin(), host.calls.end(), "convert start");
    ASSERT_NE(convertStart, host.calls.begin());
    EXPECT_EQ(*(convertStart - 1), "timer2 off") << "the animation is off at the end";
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(host.ended.stopped);
    const std::string report = test::ReadFile(host.report);
    EXPECT_NE(report.find("stopped     " + std::string(row.file) + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("not started b.mp3\n"), std::string::npos) << report;

    // START again converts the rest, each file once.
    unsetenv("FAKE_CONV_HANG_MATCH");
    unsetenv("FAKE_CONV_SLEEP_MS");
    host.onCall = nullptr;
    host.onPhase = nullptr;
    pump.onPending = nullptr;
    runBatch();
    EXPECT_TRUE(host.queue.empty());
    EXPECT_EQ(host.caption, "Done.");
    EXPECT_EQ(host.count("open " + host.folder), 1);
    EXPECT_EQ(host.ended.converted(), 2);
    EXPECT_FALSE(host.ended.stopped);
}

INSTANTIATE_TEST_SUITE_P(Table, BatchStop,
                         testing::Values(StopRow{"DuringTheProbe", "a.mp3", "a.mp3", StopAt::Probe, 1},
                                         StopRow{"DuringTheConversion", "a.mp3", nullptr, StopAt::Conversion, 2},
                                         StopRow{"WhileThePiecesAreTagged", "a.mp3", nullptr, StopAt::Tags, 2}),
                         [](const testing::TestParamInfo<StopRow>& info) { return std::string(info.param.name); });

TEST_F(BatchDriverTest, StopBeforeTheFirstTickStartsNothing)
{
    host.queue = {input("a.mp3")};
    driver.StartConversion();
    driver.requestStop();
    driver.onStartTimerTick();
    EXPECT_TRUE(runs().empty());
    EXPECT_EQ(host.queue.size(), 1u);
    EXPECT_EQ(host.caption, "Stopped.");
    EXPECT_FALSE(driver.isActive());
    // Once idle, a stop request is nothing.
    host.calls.clear();
    driver.requestStop();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(BatchDriverTest, StatusLineCountsDroppedFilesAndEstimatesFromTheClock)
{
    const std::string a = input("a.mp3"); // 5 bytes
    const std::string b = dir / "in/b.mp3";
    test::WriteFile(b, "audioaudio");  // 10 bytes: twice the media time of a, by size
    host.queue = {a};
    host.split = "0"; // one progress line per file, at its end: time=00:01:05.00 speed=50x
    host.onCall = [&](const std::string& call) {
        if (call == "timer2 off" && host.count("timer2 off") == 1)
            now += std::chrono::seconds(13);
        if (call == "timer2 off" && host.count("timer2 off") == 2)
            now += std::chrono::seconds(26);
        if (call == "caption 100%" && host.queue.size() == 1 && host.queue[0] == a)
            host.queue.push_back(b); // dropped during the batch
    };
    runBatch();

    const std::string dot = " \u00B7 ";
    EXPECT_EQ(host.statuses, (std::vector<std::string>{
                                 "File 1 of 1" + dot + "estimating...",  // preparing a
                                 "File 1 of 1" + dot + "estimating...",  // probed, not yet a tenth done
                                 "File 1 of 2" + dot + "0:26 left" + dot + "50.0x", // a done at 5x; b by size
                                 "File 2 of 2" + dot + "0:26 left" + dot + "50.0x", // preparing b
                                 "File 2 of 2" + dot + "0:13 left" + dot + "50.0x", // b probed: 65 s
                                 "File 2 of 2" + dot + "0:00 left" + dot + "50.0x"}));
    EXPECT_EQ(host.fractions, (std::vector<double>{-1, -1, 1.0 / 3, 1.0 / 3, 0.5, 1}));
    EXPECT_EQ(BatchEndText(host.ended), "2 converted in 0:39");
    const std::string report = test::ReadFile(host.report);
    EXPECT_NE(report.find("converted   a.mp3 -> 1 segment: a00000.mp3\n"), std::string::npos) << report;
    EXPECT_NE(report.find("converted   b.mp3 -> 1 segment: b00000.mp3\n"), std::string::npos) << report;
}

TEST_F(BatchDriverTest, FailureBoxCarriesTheReportAsDetails)
{
    setenv("FAKE_CONV_ERROR", "Invalid data found when processing input", 1);
    setenv("FAKE_CONV_FAIL_MATCH", "bad", 1);
    host.queue = {input("good.mp3"), input("bad.mp3")};
    runBatch();
    ASSERT_EQ(host.details.size(), 1u);
    EXPECT_EQ(host.details[0], test::ReadFile(host.report));
    EXPECT_NE(host.details[0].find("failed      bad.mp3: Invalid data found when processing input\n"), std::string::npos);
    EXPECT_EQ(host.ended.count(FileResult::Failed), 1);
}

// Two files at once through the same driver. The scripted converter holds the conversions of
// inputs named "held-" until the test opens the gate, so the order in which files end is the
// test's own, never a matter of timing.
class TwoAtOnceTest : public BatchDriverTest
{
protected:
    void SetUp() override
    {
        BatchDriverTest::SetUp();
        host.atOnce = 2;
        setenv("FAKE_CONV_GATE_MATCH", "held-", 1);
        setenv("FAKE_CONV_GATE_FILE", gate.c_str(), 1);
    }
    void openGate() { test::WriteFile(gate, ""); }

    // The segments an outcome lists for an input, as the report pairs them.
    std::vector<std::string> segmentsOf(const std::string& source) const
    {
        for (const FileOutcome& file : host.ended.files) {
            if (file.input == source)
                return file.segments;
        }
        return {};
    }

    std::string gate = dir / "gate";
};

// A held file keeps converting while the files behind it pass it by: each row leaves the list
// with its own path, a file added meanwhile joins the queue, and a failure stays with its file.
TEST_F(TwoAtOnceTest, FilesPassAHeldOneAndEveryRowStaysWithItsPath)
{
    const std::string held = input("held-a.mp3");
    const std::string quick = input("quick.mp3");
    const std::string failing = input("failing.mp3");
    const std::string added = input("added.mp3");
    setenv("FAKE_CONV_ERROR", "failing.mp3: Invalid data found when processing input", 1);
    setenv("FAKE_CONV_FAIL_MATCH", "failing", 1);
    host.queue = {held, quick, failing};
    std::vector<std::vector<std::string>> queueAfterRemoval;
    host.onCall = [&](const std::string& call) {
        if (!call.starts_with("remove"))
            return;
        queueAfterRemoval.push_back(host.queue);
        if (call == "remove " + quick)
            host.queue.push_back(added);
        if (call == "remove " + added)
            openGate();
    };
    runBatch();

    EXPECT_EQ(queueAfterRemoval,
              (std::vector<std::vector<std::string>>{{held, failing}, {held, added}, {held}, {}}));
    EXPECT_EQ(host.caption, "Done, 1 failed.") << test::ReadFile(host.report);
    EXPECT_EQ(segmentsOf(held), (std::vector<std::string>{"held-a00000.mp3", "held-a00001.mp3", "held-a00002.mp3"}));
    EXPECT_EQ(segmentsOf(quick), (std::vector<std::string>{"quick00000.mp3", "quick00001.mp3", "quick00002.mp3"}));
    EXPECT_EQ(segmentsOf(added), (std::vector<std::string>{"added00000.mp3", "added00001.mp3", "added00002.mp3"}));
    ASSERT_EQ(host.ended.files.size(), 4u);
    EXPECT_EQ(host.ended.files[1].input, failing);
    EXPECT_EQ(host.ended.files[1].result, FileResult::Failed);
    EXPECT_FALSE(exists(host.folder + "/failing00000.mp3"));
    // Each running row showed its own percentage; the status line counted the files at once.
    for (const std::string& path : {held, quick, added})
        EXPECT_EQ(host.rowTexts[path].front(), "46.1%") << path;
    EXPECT_NE(std::find(host.statuses.begin(), host.statuses.end(), "Files 1-2 of 3 \u00B7 estimating..."),
              host.statuses.end());
    EXPECT_EQ(host.count("open " + host.folder), 1);
    EXPECT_TRUE(messages.empty());
}

// STOP ends both conversions, removes what they wrote and keeps every file queued in order.
TEST_F(TwoAtOnceTest, StopEndsBothRunningConversionsAndKeepsTheOrder)
{
    const std::string first = input("held-1.mp3");
    const std::string second = input("held-2.mp3");
    // Larger than the others: no share of the batch then equals a share of one file.
    const std::string third = dir / "in/c.mp3";
    test::WriteFile(third, "audio!!");
    host.queue = {first, second, third};
    host.onCall = [&](const std::string& call) {
        if (call.starts_with("row ") && host.rowTexts.size() == 2)
            driver.requestStop();
    };
    runBatch();

    EXPECT_EQ(host.queue, (std::vector<std::string>{first, second, third}));
    EXPECT_EQ(host.caption, "Stopped.");
    EXPECT_TRUE(host.ended.stopped);
    ASSERT_EQ(host.ended.files.size(), 3u);
    EXPECT_EQ(host.ended.files[0].result, FileResult::Stopped);
    EXPECT_EQ(host.ended.files[1].result, FileResult::Stopped);
    EXPECT_EQ(host.ended.files[2].result, FileResult::NotStarted);
    EXPECT_TRUE(fs::is_empty(host.folder)) << "segments of a stopped run stay";
    EXPECT_TRUE(test::ConverterProcessesOn(first).empty());
    EXPECT_TRUE(test::ConverterProcessesOn(second).empty());
    // Each row showed its own file's percentage and shows its tag again; the bar showed the
    // whole batch (the third file's share included), never one file's.
    for (const std::string& path : {first, second}) {
        EXPECT_EQ(host.rowTexts[path].front(), "46.1%") << path;
        EXPECT_EQ(host.rowTexts[path].back(), "") << path;
    }
    const auto shares = std::count_if(host.calls.begin(), host.calls.end(), [](const std::string& call) {
        return call.starts_with("caption ") && call.ends_with("%");
    });
    EXPECT_GT(shares, 0);
    for (const char* oneFile : {"caption 46.1%", "caption 92.3%", "caption 100%"})
        EXPECT_EQ(host.count(oneFile), 0) << oneFile;
    EXPECT_EQ(host.count("open " + host.folder), 0);
}

// Same-named inputs at once still write apart.
TEST_F(TwoAtOnceTest, FilesAtOnceShareNoOutputNames)
{
    fs::create_directories(dir / "in/x");
    fs::create_directories(dir / "in/y");
    const std::string flacX = input("x/song.flac");
    const std::string flacY = input("y/song.flac");
    host.queue = {flacX, flacY};
    runBatch();

    EXPECT_EQ(host.caption, "Done.");
    EXPECT_EQ(segmentsOf(flacX).front(), "song00000.mp3");
    EXPECT_EQ(segmentsOf(flacY).front(), "song (2)00000.mp3");
}

// Names follow the queue, not the order in which files get ready or end: the first file's
// conversion is held until the second file has its outcome, tags and all.
TEST_F(TwoAtOnceTest, NamesFollowTheQueueWhicheverFileEndsFirst)
{
    fs::create_directories(dir / "in/held-x");
    fs::create_directories(dir / "in/y");
    const std::string first = input("held-x/song.flac");
    const std::string second = input("y/song.mp3");
    host.queue = {first, second};
    host.onEnded = [&](const FileOutcome& outcome) {
        if (outcome.input == second)
            openGate();
    };
    runBatch();

    ASSERT_EQ(host.ended.files.size(), 2u);
    EXPECT_EQ(host.ended.files[0].input, second) << "the second file ended first";
    EXPECT_EQ(segmentsOf(first).front(), "song00000.mp3");
    EXPECT_EQ(segmentsOf(second).front(), "song (2)00000.mp3");
    EXPECT_EQ(host.ended.files[0].note, "") << "two inputs of one name are no news";
}

// Files that fail before their converter runs free their slots at once: the files behind
// them still start, and the batch ends only with the queue.
TEST_F(TwoAtOnceTest, FilesThatFailBeforeTheirRunsDoNotEndTheBatchEarly)
{
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        host.intakeFailures[input(name)] = "could not copy to the scratch folder";
    const std::string d = input("d.mp3");
    host.queue = {dir / "in/a.mp3", dir / "in/b.mp3", dir / "in/c.mp3", d};
    runBatch();

    EXPECT_TRUE(host.queue.empty());
    EXPECT_EQ(host.caption, "Done, 3 failed.") << test::ReadFile(host.report);
    ASSERT_EQ(host.ended.files.size(), 4u);
    EXPECT_EQ(host.ended.files[3].input, d);
    EXPECT_EQ(host.ended.files[3].result, FileResult::Converted);
}

// No input of the batch is written over, whether it was converted before, is converted
// beside, or was added while the file whose pieces would take its name converted.
struct InputNameRow
{
    const char* name;
    int atOnce;
    bool addedWhileConverting;
};

void PrintTo(const InputNameRow& row, std::ostream* os)
{
    *os << row.name;
}

class InputNamedLikeAPiece : public BatchDriverTest, public testing::WithParamInterface<InputNameRow>
{
};

TEST_P(InputNamedLikeAPiece, IsNeverWrittenOver)
{
    host.atOnce = GetParam().atOnce;
    host.folder = dir / "in";
    const std::string recording = input("x.wav");
    const std::string pieceNamed = input("x00000.mp3");
    test::WriteFile(pieceNamed, "keep me");
    if (GetParam().addedWhileConverting) {
        host.queue = {recording};
        host.onCall = [&](const std::string& call) {
            if (call.starts_with("caption ") && call.ends_with("%") && host.queue == std::vector{recording})
                host.queue.push_back(pieceNamed);
        };
    } else {
        host.queue = {pieceNamed, recording};
    }
    runBatch();

    EXPECT_EQ(host.caption, "Done.");
    EXPECT_EQ(test::ReadFile(pieceNamed), "keep me");
    for (const char* name : {"x (2)00000.mp3", "x (2)00002.mp3", "x0000000000.mp3"})
        EXPECT_TRUE(exists(host.folder + "/" + name)) << name;
    const std::string note = "pieces named \"x (2)\", as x00000.mp3 is an input of this batch";
    for (const FileOutcome& file : host.ended.files)
        EXPECT_EQ(file.note, file.input == recording ? note : "") << file.input;
    EXPECT_NE(test::ReadFile(host.report).find("\n" + std::string(12, ' ') + "x.wav: " + note + "\n"),
              std::string::npos)
        << test::ReadFile(host.report);
}

INSTANTIATE_TEST_SUITE_P(Table, InputNamedLikeAPiece,
                         testing::Values(InputNameRow{"ConvertedBefore", 1, false},
                                         InputNameRow{"ConvertedBeside", 2, false},
                                         InputNameRow{"AddedWhileConverting", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another batch (a second window or brisquel-cli) holds the names in its locked hidden folder
// while it runs: they are taken. One whose batch is gone left its folder unlocked: removed,
// and its names are free.
TEST_F(BatchDriverTest, NamesHeldByAnotherBatchAreTakenAndALeftOverFolderIsRemoved)
{
    const std::string live = host.folder + "/.brisquel-partial-Live01";
    const std::string gone = host.folder + "/.brisquel-partial-Gone01";
    fs::create_directories(live + "/a00000.mp3");
    fs::create_directories(gone + "/b00000.mp3");
    test::WriteFile(gone + "/b00000.mp3/b00000.mp3", "half a piece");
    const int lock = open(live.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    host.queue = {input("a.mp3"), input("b.mp3")};
    runBatch();
    close(lock);

    ASSERT_EQ(host.ended.files.size(), 2u);
    EXPECT_EQ(host.ended.files[0].segments.front(), "a (2)00000.mp3");
    EXPECT_EQ(host.ended.files[0].note, "pieces named \"a (2)\", as another conversion is writing a00000.mp3");
    EXPECT_EQ(host.ended.files[1].segments.front(), "b00000.mp3");
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(host.folder)) {
        if (entry.path().filename().string().starts_with("."))
            hidden.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(hidden, std::vector<std::string>{".brisquel-partial-Live01"});
}

} // namespace
} // namespace brisquel
