// What brisquel-cli's report says of the files it wrote, checked against the files the real
// converter wrote; and a report that cannot be written.
#include "cli_run.h"
#include "scratch_mount.h"

#include <fstream>
#include <memory>
#include <random>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::FilesIn;
using test::ReadFile;
using test::RunConverter;
using test::TempDir;

// Three seconds of stereo noise at 44100 Hz: every format's encoder has work to do.
std::string MakeNoise(const TempDir& dir, const std::vector<std::string>& encoding = {}, const std::string& name = "in.wav")
{
    // The caller's options come after "-ac 2", and the copy case's "-ac 1" after it is what its
    // expected line shows as 1 channel.
    std::vector<std::string> options = {"-ac", "2", "-ar", "44100"};
    options.insert(options.end(), encoding.begin(), encoding.end());
    test::makeSound(dir / name, "anoisesrc=d=3:a=0.3", options);
    return dir / name;
}

// Returns the line that starts at the first place `start` occurs, without its newline. When there
// is no newline after it, substr takes the rest of the text, and when `start` is absent it returns
// an empty string.
std::string LineOf(const std::string& text, const std::string& start)
{
    const std::size_t at = text.find(start);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

// One output format to check: the CLI options, the report's line, fragments that the converter
// must print for the first piece, the note expected on standard error, and how the input is
// encoded.
struct WrittenCase
{
    const char* name;
    std::vector<std::string> options;
    std::string written;             // the report's line for the file
    std::vector<std::string> stream; // parts of the converter's description of the first piece
    std::string note = {};           // on standard error; empty: no note
    // When this is not empty, the noise is encoded with these options into in.mp3 instead of
    // in.wav.
    std::vector<std::string> inputEncoding = {};
};

// Names the parameter in gtest's output.
void PrintTo(const WrittenCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliWrittenFormat : public testing::TestWithParam<WrittenCase>
{
};

TEST_P(CliWrittenFormat, ReportSaysWhatTheConverterWrote)
{
    const WrittenCase& c = GetParam();
    TempDir dir;
    const std::string input = MakeNoise(dir, c.inputEncoding, c.inputEncoding.empty() ? "in.wav" : "in.mp3");
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-o", dir / "out", "--report", dir / "report.txt", input});
    // The output folder is made before the run, so the run writes into a folder that already
    // exists.
    fs::create_directory(dir / "out");
    Cli cli(dir, args);
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    const std::vector<std::string> pieces = FilesIn(dir / "out");
    ASSERT_FALSE(pieces.empty());
    // The whole report line is compared, so the format name, the rate, the sample rate and the
    // channel count must all match exactly.
    EXPECT_EQ(LineOf(ReadFile(dir / "report.txt"), "written "),
              "written     " + fs::path(input).filename().string() + ": " + c.written);
    // Given only an input, the converter prints the stream description that the case's fragments
    // are looked for in.
    const std::string described = RunConverter({"-hide_banner", "-i", dir / "out/" + pieces.front()});
    for (const std::string& part : c.stream)
        EXPECT_NE(described.find(part), std::string::npos) << part << " in\n" << described;
    // LineOf gives an empty string when no note was printed, which matches a case whose note is
    // empty.
    EXPECT_EQ(LineOf(cli.err(), "brisquel-cli: note: "), c.note.empty() ? "" : "brisquel-cli: note: " + c.note);
    if (pieces.front().ends_with(".amr")) {
        // The first frame's mode: 4 is the 7.4 kbit/s one (12.2 would be 7).
        const std::string bytes = ReadFile(dir / "out/" + pieces.front());
        // An AMR file opens with a 6-byte magic, so byte 6 is the first frame's header, with its
        // mode in bits 3 to 6.
        ASSERT_GT(bytes.size(), 6u);
        EXPECT_EQ((static_cast<unsigned char>(bytes[6]) >> 3) & 0x0F, 4);
    }
}

// Appended to each note about options that the format ignores.
const std::string Ignored = "; the report says what each file is written as";

// Worked limits: MP3 at 22050 Hz caps 320 kbit/s at 160, Opus caps 320 at 256 and always runs at
// 48000 Hz, and AMR is forced to 8000 Hz, mono and 7.4 kbit/s. Vorbis quality 3 shows about 112
// kb/s on this noise, and the copy case keeps the input's 96 kbit/s mono MP3.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliWrittenFormat,
    testing::Values(
        WrittenCase{"mp3_at_half_rate_tops_at_160", {"-b", "320", "-r", "22050"}, "MP3, 160 kbit/s, 22050 Hz, 2 channels",
                    {"Audio: mp3", "22050 Hz", "stereo", "160 kb/s"},
                    "-b 320 is more than MP3 takes at 22050 Hz: it is written at 160 kbit/s"},
        WrittenCase{"wma", {"-f", "wma", "-r", "22050"}, "WMA, 128 kbit/s, 44100 Hz, 2 channels",
                    {"Audio: wmav1", "44100 Hz", "stereo", "128 kb/s"}, "-r has no effect on WMA" + Ignored},
        WrittenCase{"ogg", {"-f", "ogg", "-b", "64", "-c", "mono"}, "OGG, vorbis quality 3, 44100 Hz, 2 channels",
                    {"Audio: vorbis", "44100 Hz", "stereo", "112 kb/s"}, "-b and -c have no effect on OGG" + Ignored},
        WrittenCase{"wav", {"-f", "wav", "-b", "64", "-r", "8000", "-c", "mono"},
                    "WAV, 16-bit PCM, 1411.2 kbit/s, 44100 Hz, 2 channels",
                    {"Audio: pcm_s16le", "44100 Hz", "stereo", "1411 kb/s"}, "-b, -r and -c have no effect on WAV" + Ignored},
        WrittenCase{"flac", {"-f", "flac"}, "FLAC, lossless, 44100 Hz, 2 channels", {"Audio: flac", "44100 Hz", "stereo"}},
        WrittenCase{"ac3", {"-f", "ac3"}, "AC3, 192 kbit/s, 44100 Hz, 2 channels",
                    {"Audio: ac3", "44100 Hz", "stereo", "192 kb/s"}},
        WrittenCase{"aac", {"-f", "aac", "-b", "96"}, "AAC, 96 kbit/s, 44100 Hz, 2 channels", {"Audio: aac", "44100 Hz", "stereo"}},
        WrittenCase{"amr", {"-f", "amr", "-b", "320", "-r", "48000", "-c", "stereo"}, "AMR, 7.4 kbit/s, 8000 Hz, 1 channel",
                    {"Audio: amr_nb", "8000 Hz", "mono"}, "-b, -r and -c have no effect on AMR" + Ignored},
        WrittenCase{"mpg", {"-f", "mpg", "-b", "64", "-r", "32000", "-c", "mono"}, "MPG, 64 kbit/s, 32000 Hz, 1 channel",
                    {"Audio: mp2", "32000 Hz", "mono", "64 kb/s"}},
        WrittenCase{"m4a", {"-f", "m4a", "-b", "96", "-r", "32000", "-c", "mono"}, "M4A, 96 kbit/s, 32000 Hz, 1 channel",
                    {"Audio: aac", "32000 Hz", "mono"}},
        WrittenCase{"opus", {"-f", "opus", "-b", "320", "-c", "mono"}, "Opus, 256 kbit/s, 48000 Hz, 1 channel",
                    {"Audio: opus", "48000 Hz", "mono"}, "-b 320 is more than Opus takes: it is written at 256 kbit/s"},
        WrittenCase{"opus_at_its_own_rate", {"-f", "opus", "-r", "22050"}, "Opus, 128 kbit/s, 48000 Hz, 2 channels",
                    {"Audio: opus", "48000 Hz", "stereo"}, "-r has no effect on Opus" + Ignored},
        WrittenCase{"copy_keeps_the_inputs_stream", {"--copy", "-b", "64"},
                    "MP3, copied (as the input: 96 kbit/s, 44100 Hz, 1 channel)",
                    {"Audio: mp3", "44100 Hz", "mono", "96 kb/s"}, {}, {"-ac", "1", "-b:a", "96k"}}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return std::string(info.param.name); });

// ---- a report that cannot be written ------------------------------------------------------

struct ReportFailureCase
{
    // Names the case in test output.
    const char* name;
    // Makes the place and returns the --report path, or sets `skip`.
    std::function<std::string(const TempDir&, std::unique_ptr<test::ScratchMount>&, std::string& skip)> make;
    // Compared with the end of the CLI's message, after the report path and ": ".
    std::string failure; // what the message ends with
};

void PrintTo(const ReportFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fixture, so the case's `make` can attach a mount that lives as long as the test.
class CliReportFailure : public testing::TestWithParam<ReportFailureCase>
{
protected:
    TempDir dir;
    // After `dir`, so it is unmounted before the folder goes.
    std::unique_ptr<test::ScratchMount> mount;
};

TEST_P(CliReportFailure, IsAnErrorWithStatus1)
{
    std::string skip;
    // `make` sets `skip` when a scratch mount could not be made, and the test is then skipped
    // instead of failed.
    const std::string report = GetParam().make(dir, mount, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const std::string input = MakeNoise(dir);
    fs::create_directory(dir / "out");
    Cli cli(dir, {"-o", dir / "out", "--report", report, input});
    // Status 1 even though the file converted, because the report could not be written.
    EXPECT_EQ(cli.wait(), 1);
    EXPECT_NE(cli.err().find("brisquel-cli: The report could not be written to " + report + ": " + GetParam().failure + "\n"),
              std::string::npos)
        << cli.err();
    // The conversion itself went well and says so.
    EXPECT_EQ(FilesIn(dir / "out"), std::vector<std::string>{"in00000.mp3"});
    // The batch summary still counts the file as converted.
    EXPECT_NE(cli.out().find("1 converted in "), std::string::npos) << cli.out();
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliReportFailure,
    testing::Values(
        ReportFailureCase{"read_only_folder",
                          [](const TempDir& dir, std::unique_ptr<test::ScratchMount>& mount, std::string& skip) {
                              // Mounting over a folder of the test's own, so the mount goes away
                              // with the fixture.
                              fs::create_directory(dir / "ro");
                              mount = std::make_unique<test::ScratchMount>(dir / "ro", "64k", true);
                              // An empty failure() means the mount was made, so the test runs.
                              skip = mount->failure();
                              return dir / "ro/report.txt";
                          },
                          "Read-only file system"},
        ReportFailureCase{"under_a_file",
                          [](const TempDir& dir, std::unique_ptr<test::ScratchMount>&, std::string&) {
                              // A regular file used as a folder in the path makes the open fail
                              // with "Not a directory".
                              test::WriteFile(dir / "file", "x");
                              return dir / "file/report.txt";
                          },
                          "Not a directory"},
        ReportFailureCase{"full_disk",
                          [](const TempDir& dir, std::unique_ptr<test::ScratchMount>& mount, std::string& skip) {
                              fs::create_directory(dir / "full");
                              // A writable 64k mount that the next step fills.
                              mount = std::make_unique<test::ScratchMount>(dir / "full", "64k", false);
                              skip = mount->failure();
                              if (skip.empty())
                                  test::FillFileSystem(dir / "full/filler", 0);
                              return dir / "full/report.txt";
                          },
                          "No space left on device"}),
    [](const testing::TestParamInfo<ReportFailureCase>& info) { return std::string(info.param.name); });

// ---- reasons of failed files ----------------------------------------------------------------

// Random bytes under the names of four formats: each fails, and its reason is a line of the
// converter's that says why, once with the path, never its statistics.
TEST(CliReason, RandomBytesGiveTheConvertersErrorOnce)
{
    TempDir dir;
    // A fixed seed makes the same million bytes on every run.
    std::mt19937 random(21);
    std::string bytes(1'000'000, '\0');
    // The cast keeps only the low byte of each 32-bit value.
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    std::vector<std::string> args = {"-o", dir / "out"};
    // The same bytes under four extensions, so each extension's reader meets them.
    for (const char* name : {"r.mp3", "r.wav", "r.aac", "r.ac3"}) {
        ASSERT_TRUE(test::WriteFile(dir / name, bytes));
        args.push_back(dir / name);
    }
    fs::create_directory(dir / "out");
    Cli cli(dir, args);
    EXPECT_EQ(cli.wait(), 1);
    const std::string err = cli.err();
    for (const char* name : {"r.mp3", "r.wav", "r.aac", "r.ac3"}) {
        const std::string line = LineOf(err, "brisquel-cli: " + (dir / name) + ": ");
        ASSERT_FALSE(line.empty()) << name << " in\n" << err;
        // The reason is what follows the "brisquel-cli: <path>: " prefix.
        const std::string reason = line.substr(("brisquel-cli: " + (dir / name) + ": ").size());
        EXPECT_FALSE(reason.empty()) << line;
        // The path appears only in the prefix, so the reason does not repeat it.
        EXPECT_EQ(reason.find(dir.path()), std::string::npos) << line;
        // Neither of the converter's closing statistics lines is passed on as the reason.
        EXPECT_EQ(reason.find("muxing overhead"), std::string::npos) << line;
        EXPECT_EQ(reason.find("video:"), std::string::npos) << line;
    }
    // Each file fails, so nothing is left in the output folder.
    EXPECT_TRUE(FilesIn(dir / "out").empty());
}

// A full output disk: the converter's last words are "Invalid argument" once an OGG piece of
// a longer file has filled it; the reason says the disk is full.
TEST(CliReason, AFullOutputDiskSaysSo)
{
    TempDir dir;
    fs::create_directory(dir / "out");
    // A 64 KiB writable mount over the output folder, so it fills quickly.
    test::ScratchMount mount(dir / "out", "64k", false);
    if (!mount.mounted())
        GTEST_SKIP() << mount.failure();
    // Room for the start of the first piece, not for its end.
    test::FillFileSystem(dir / "out/filler", 16 * 1024);
    // 60 s at the default rate gives a first piece far larger than the 16 KiB left.
    test::MakeTone(dir / "long.wav", {.seconds = 60});
    Cli cli(dir, {"-f", "ogg", "-o", dir / "out", dir / "long.wav"});
    EXPECT_EQ(cli.wait(), 1);
    // The message names the output folder with its trailing "/", not the converter's "Invalid
    // argument".
    EXPECT_NE(cli.err().find("brisquel-cli: " + (dir / "long.wav") + ": No space left on device in " + (dir / "out/")),
              std::string::npos)
        << cli.err();
    // Only the filler is left: the piece that filled the disk is gone.
    EXPECT_EQ(FilesIn(dir / "out"), std::vector<std::string>{"filler"}) << "the partial piece is removed";
}

} // namespace
} // namespace brisquel
