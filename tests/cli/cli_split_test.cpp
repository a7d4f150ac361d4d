// brisquel-cli cutting where the audio says, with the real converter: near a pause, at every
// pause, in equal parts, at given times, the preview, and a stop while the pauses are found.
#include "process/process_list.h"
#include "cli_run.h"

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ostream>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::FilesIn;
using test::ReadFile;
using test::RunConverter;
using test::TempDir;

// A tone of 70 s, quiet from 12 to 14.5 s, from 28.6 to 29.4 s and from 45 to 48 s, with
// `noise` (peak amplitude) under everything: the pauses' middles are 13.25, 29 and 46.5 s.
void makeSpeech(const std::string& path, double noise = 0)
{
    const std::string gate = "(1-between(t,12,14.5)-between(t,28.6,29.4)-between(t,45,48))";
    RunConverter({"-f", "lavfi", "-i",
                  "aevalsrc=exprs='0.5*sin(2*PI*440*t)*" + gate + "+" + std::to_string(noise) + "*(2*random(0)-1)':s=8000:d=70",
                  "-c:a", "pcm_s16le", "-y", path});
    ASSERT_TRUE(fs::exists(path)) << path;
}

std::vector<double> pieceLengths(const std::string& folder, const std::string& scratch)
{
    std::vector<double> lengths;
    for (const std::string& name : FilesIn(folder))
        lengths.push_back(test::DecodeFile(folder + "/" + name, scratch).seconds);
    return lengths;
}

// The numbers of the "cuts" list of a --json plan event.
std::vector<double> plannedCuts(const std::string& out)
{
    std::vector<double> cuts;
    const std::size_t at = out.find("\"cuts\":[");
    if (at == std::string::npos)
        return cuts;
    const char* text = out.c_str() + at + 8;
    while (*text != ']' && *text != '\0') {
        char* end = nullptr;
        cuts.push_back(std::strtod(text, &end));
        text = *end == ',' ? end + 1 : end;
    }
    return cuts;
}

struct ModeCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::vector<double> lengths;
    const char* said = ""; // a part of standard output
    // A piece ends at the first packet at or after its cut: a frame of the encoder, or for a
    // copy of this 8 kHz WAV, 4096 bytes of it.
    double packet = 0.08;
};

void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CliSplitMode : public testing::TestWithParam<ModeCase>
{
};

TEST_P(CliSplitMode, CutsWhereTheModeSays)
{
    const ModeCase& c = GetParam();
    TempDir dir;
    makeSpeech(dir / "talk.wav");
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", dir / "out", dir / "talk.wav"});
    Cli cli(dir, arguments);
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    fs::create_directories(dir / "scratch");
    const std::vector<double> lengths = pieceLengths(dir / "out", dir / "scratch");
    ASSERT_EQ(lengths.size(), c.lengths.size()) << cli.out();
    // A piece ends at the first frame the converter writes at or after its cut.
    for (std::size_t i = 0; i < lengths.size(); ++i)
        EXPECT_NEAR(lengths[i], c.lengths[i], c.packet) << "piece " << i << "\n" << cli.out();
    EXPECT_NE(cli.out().find(c.said), std::string::npos) << cli.out();
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliSplitMode,
    testing::Values(
        ModeCase{"near_pause", {"-s", "30s", "--near-pause", "3s"}, {29, 41}, "cut in a pause, -1.0"},
        ModeCase{"near_pause_none_in_reach", {"-s", "20s", "--near-pause", "1s"}, {20, 20, 20, 10},
                 "no pause near 00:20.000, cut there by the clock"},
        ModeCase{"at_pauses", {"--at-pauses"}, {13.25, 33.25, 23.5}},
        ModeCase{"at_shorter_pauses", {"--at-pauses", "--pause-length", "0.5", "--min-piece", "5s"},
                 {13.25, 15.75, 17.5, 23.5}},
        ModeCase{"parts", {"--parts", "4"}, {17.5, 17.5, 17.5, 17.5}},
        ModeCase{"copy_near_pause", {"--copy", "-f", "wav", "-s", "30s", "--near-pause", "3s"}, {29, 41}, "", 0.26}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Given times in any order, twice, past the end; titles from the file reach the report.
TEST(CliSplit, GivenTimesWithTitles)
{
    TempDir dir;
    makeSpeech(dir / "talk.wav");
    ASSERT_TRUE(test::WriteFile(dir / "cuts.txt", "# chapters\n0:50 Third\n00:00 First\n0:20 Second\n0:20\n2:00 Gone\n"));
    Cli cli(dir, {"--cuts", dir / "cuts.txt", "--report", dir / "report.txt", "-o", dir / "out", dir / "talk.wav"});
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    fs::create_directories(dir / "scratch");
    const std::vector<double> lengths = pieceLengths(dir / "out", dir / "scratch");
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 20, 0.08);
    EXPECT_NEAR(lengths[1], 30, 0.08);
    const std::string report = ReadFile(dir / "report.txt");
    for (const char* line : {"talk.wav: piece 1: from 00:00.000, 00:20.000 long, \"First\"",
                             "talk.wav: piece 3: from 00:50.000, 00:20.000 long, \"Third\"",
                             "talk.wav: cut at 02:00.000 ignored: at or past the end"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;

    Cli list(dir, {"--plan", "--cuts", "1:00,0:10.5", dir / "talk.wav"});
    ASSERT_EQ(list.wait(), 0) << list.err();
    EXPECT_NE(list.out().find("planned  [1/1] " + (dir / "talk.wav") + " -> 3 pieces"), std::string::npos) << list.out();
    EXPECT_NE(list.out().find("1 planned in "), std::string::npos) << list.out();
    EXPECT_EQ(list.out().find("converted"), std::string::npos) << list.out();

    Cli bad(dir, {"--cuts", "1:30,soon", dir / "talk.wav"});
    EXPECT_EQ(bad.wait(), 2);
    EXPECT_NE(bad.err().find("'soon' is not a time"), std::string::npos) << bad.err();
}

// The preview finds the pauses, cut in their middles, writes nothing but the cache of the
// map; over a hiss that the fixed level does not reach, the file's own floor finds them.
TEST(CliSplit, PlanFindsThePausesOverANoiseFloor)
{
    for (const double noise : {0.0, 0.03}) {
        TempDir dir;
        makeSpeech(dir / "talk.wav", noise);
        Cli cli(dir, {"--plan", "--json", "--at-pauses", "--pause-length", "0.5", "--min-piece", "5",
                      "-o", dir / "out", dir / "talk.wav"});
        ASSERT_EQ(cli.wait(), 0) << cli.err();
        const std::vector<double> cuts = plannedCuts(cli.out());
        const std::vector<double> middles = {13.25, 29, 46.5};
        ASSERT_EQ(cuts.size(), middles.size()) << noise << "\n" << cli.out();
        for (std::size_t i = 0; i < cuts.size(); ++i)
            EXPECT_NEAR(cuts[i], middles[i], 0.02) << noise;
        EXPECT_EQ(cli.out().find("\"event\":\"done\""), std::string::npos) << cli.out();
        EXPECT_NE(cli.out().find("\"event\":\"batch_done\",\"converted\":0,\"planned\":1,"), std::string::npos)
            << cli.out();
        EXPECT_FALSE(fs::exists(dir / "out")) << "a preview makes no output folder";
        EXPECT_EQ(FilesIn(dir / "cache/brisquel/pauses").size(), 1u);
    }
}

TEST(CliSplit, UsageErrors)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--parts", "3", "--at-pauses", "a.wav"}, "choose one of --near-pause, --at-pauses, --parts, --cuts and --chapters"},
        {{"-s", "0", "--near-pause", "2m", "a.wav"}, "--near-pause moves the cuts of -s"},
        {{"--near-pause", "0", "a.wav"}, "'0' for --near-pause: use a length above 0"},
        {{"--pause-level", "12dB", "a.wav"}, "use a level from -120dB to 0dB"},
        {{"--parts", "0", "a.wav"}, "use a whole number from 1 to 10000"},
        {{"--chapters", "--parts", "2", "a.wav"}, "choose one of"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Cli cli(dir, c.arguments, dir.path());
        EXPECT_EQ(cli.wait(), 2) << c.message;
        EXPECT_NE(cli.err().find(c.message), std::string::npos) << cli.err();
    }
}

// An input without chapter marks is cut by -s, and its report line says why.
TEST(CliSplit, ChaptersWithoutMarksCutByTheClock)
{
    TempDir dir;
    makeSpeech(dir / "talk.wav");
    Cli cli(dir, {"--chapters", "-s", "30s", "--report", dir / "report.txt", "-o", dir / "out", dir / "talk.wav"});
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    EXPECT_EQ(FilesIn(dir / "out").size(), 3u);
    EXPECT_NE(ReadFile(dir / "report.txt").find("talk.wav: no chapter marks, so it was cut by the piece length"),
              std::string::npos)
        << ReadFile(dir / "report.txt");
}

// Ctrl-C while the pauses of a long file are being found: the run ends, no converter of it is
// left, nothing is written and the file is reported as stopped.
TEST(CliSplit, StopWhileFindingPauses)
{
    TempDir dir;
    RunConverter({"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t", "10800", "-c:a", "wavpack", "-y", dir / "long.wv"});
    ASSERT_TRUE(fs::exists(dir / "long.wv"));
    Cli cli(dir, {"--at-pauses", "-o", dir / "out", "--report", dir / "report.txt", dir / "long.wv"});
    ASSERT_TRUE(test::WaitFor([&] { return !test::ConverterProcessesOn("silencedetect", cli.converterName()).empty(); }))
        << cli.err();
    kill(cli.pid(), SIGINT);
    EXPECT_EQ(cli.wait(), 130) << cli.err();
    EXPECT_FALSE(IsProcessRunning(cli.converterName()));
    EXPECT_TRUE(FilesIn(dir / "out").empty());
    EXPECT_NE(ReadFile(dir / "report.txt").find("stopped     long.wv"), std::string::npos) << ReadFile(dir / "report.txt");
    EXPECT_FALSE(fs::exists(dir / "cache/brisquel/pauses")) << "a map cut short is no map";
}

} // namespace
} // namespace brisquel
