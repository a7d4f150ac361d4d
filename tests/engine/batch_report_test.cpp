/*
 * Checks the plain-text batch report and the pieces it is built from. BatchReportText turns a
 * BatchOutcome of times, settings and per-file results into a heading, one line per event and a
 * closing tally. SplitLengthText and WrittenAudioText render the split length and what the written
 * pieces hold, and WriteBatchReport puts the text on disk. Every expectation is an exact string or
 * file-system state. test::UtcTime is passed as the clock renderer, so the printed times are fixed
 * strings.
 */
#include "engine/batch_report.h"
#include "engine/written_audio.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

TEST(BatchReport, NamesEveryFileWithWhatBecameOfIt)
{
    // Ended is set 65 seconds after Started, so it reads one minute and five seconds later. The
    // stopped flag adds "(stopped)" to the Ended line alone.
    BatchOutcome outcome;
    outcome.started = std::chrono::system_clock::from_time_t(1'765'380'000);
    outcome.ended = outcome.started + std::chrono::seconds(65);
    // The six settings fill the heading in order: format, bitrate, rate, channels, split text and
    // output folder. The first four join into the Format line.
    outcome.settings = {"MP3", "128", "44100", "2 channels", "30 seconds", "/home/u/output"};
    outcome.stopped = true;
    // Only base names appear in the report. The tally counts c.wav both as converted and as with a
    // warning, which gives 4 converted (a, b, week 2/a, c), 2 failed (d, e), 1 with a warning (c)
    // and 2 left (f stopped, g not started). An empty failure text, as for e.mp3, prints "no
    // output was written". A file given a written description gets a "written" line after its
    // segments.
    outcome.files = {{"/in/a.mp3", FileResult::Converted, {}, {"a00000.mp3", "a00001.mp3"}, {}, "MP3, 128 kbit/s"},
                     {"/in/b.mp3", FileResult::Converted, {}, {"b00000.mp3"}},
                     // Kept in its tree: named where it lies, apart from the a.mp3 above.
                     {"/in/week 2/a.mp3", FileResult::Converted, {}, {"a00000.mp3"}, "/home/u/output/week 2/", {}, {}, "week 2"},
                     {"/in/c.wav", FileResult::Warning, "only 2 of 10 seconds converted", {"c00000.mp3"}},
                     {"/in/d.mp3", FileResult::Failed, "Invalid data found when processing input", {}},
                     {"/in/e.mp3", FileResult::Failed, "", {}},
                     {"/in/f.mp3", FileResult::Stopped, {}, {}},
                     {"/in/g.mp3", FileResult::NotStarted, {}, {}}};
    // The segment count picks the noun: 2 gives "2 segments" and 1 gives "1 segment". The week 2
    // file's segment is shown under its relative folder.
    EXPECT_EQ(BatchReportText(outcome, test::UtcTime),
              "Brisquel batch report\n\n"
              "Started:  2025-12-10 15:20:00\n"
              "Ended:    2025-12-10 15:21:05 (stopped)\n"
              "Format:   MP3, 128 kbit/s, 44100 Hz, 2 channels\n"
              "Split:    30 seconds\n"
              "Output:   /home/u/output\n\n"
              "converted   a.mp3 -> 2 segments: a00000.mp3, a00001.mp3\n"
              "written     a.mp3: MP3, 128 kbit/s\n"
              "converted   b.mp3 -> 1 segment: b00000.mp3\n"
              "converted   a.mp3 -> 1 segment: week 2/a00000.mp3\n"
              "converted   c.wav -> 1 segment: c00000.mp3\n"
              "warning     c.wav: only 2 of 10 seconds converted\n"
              "failed      d.mp3: Invalid data found when processing input\n"
              "failed      e.mp3: no output was written\n"
              "stopped     f.mp3\n"
              "not started g.mp3\n\n"
              "4 converted, 2 failed, 1 with a warning, 2 left in the list\n");
}

// The heading names only the choices the format takes.
TEST(BatchReport, FormatHeadingLeavesOutWhatTheFormatIgnores)
{
    BatchOutcome outcome;
    outcome.settings = {"OGG", "", "", "", "not split", "/o"};
    // Searching from the newline before Format matches whole lines, so any extra field or comma
    // after OGG would fail the find.
    const std::string text = BatchReportText(outcome, test::UtcTime);
    EXPECT_NE(text.find("\nFormat:   OGG\nSplit:    not split\n"), std::string::npos) << text;
    // Here rate and channels are empty while the bitrate is kept, so only those two drop out of
    // the line.
    outcome.settings = {"AAC", "96", "", "", "30 seconds", "/o"};
    EXPECT_NE(BatchReportText(outcome, test::UtcTime).find("\nFormat:   AAC, 96 kbit/s\n"), std::string::npos);
}

TEST(BatchReport, SplitLengthAsTheFirstFileUsesIt)
{
    // The second argument is the unit: 0 seconds, 1 minutes, 2 hours. 1.5 minutes is shown as 2,
    // the whole number the split uses.
    EXPECT_EQ(SplitLengthText("30", 0), "30 seconds");
    EXPECT_EQ(SplitLengthText("1.5", 1), "2 minutes");
    EXPECT_EQ(SplitLengthText("2", 2), "2 hours");
    // Text that is no number, or that comes to zero or below such as "0.5" or "-5", means no
    // split.
    for (const char* none : {"abc", "", "0", "0.5", "-5"})
        EXPECT_EQ(SplitLengthText(none, 0), "not split") << none;
}

// One format's conversion: the choices, the input as the probe describes it, and what its
// pieces hold (checked against the real converter's files in the command-line tests).
struct WrittenRow
{
    const char* name;
    // Position in the format list, from 0 for MP3 up to 10 for Opus, as the table rows show.
    int formatIndex;
    const char* bitrate;
    const char* rate;
    // 0 asks for one channel and 1 for two, where the format honours the choice.
    int channelIndex;
    const char* inputStream; // the probe's stream line
    // True when the pieces are a stream copy of the input rather than an encoding. The text then
    // quotes the input's own values.
    bool copied;
    std::string expected;
};

// Lets the test runner print a row by its name alone in failure messages.
void PrintTo(const WrittenRow& row, std::ostream* os)
{
    *os << row.name;
}

class WrittenAudio : public testing::TestWithParam<WrittenRow>
{
};

TEST_P(WrittenAudio, SaysWhatThePiecesHold)
{
    const WrittenRow& row = GetParam();
    ConversionSettings settings;
    settings.formatIndex = row.formatIndex;
    settings.bitrateText = row.bitrate;
    settings.rateText = row.rate;
    settings.channelIndex = row.channelIndex;
    // Wraps the stream line in an input and duration header, so ProbedStream reads it the way it
    // reads the converter's probe output.
    const std::string probe = std::string("Input #0, wav, from 'in.wav':\n  Duration: 00:00:05.00, bitrate: 1411 kb/s\n  ")
        + row.inputStream + "\n";
    EXPECT_EQ(WrittenAudioText(settings, ProbedStream(probe), row.copied), row.expected);
}

constexpr const char* StereoWav = "Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, stereo, s16, 1411 kb/s";
constexpr const char* MonoWav22k = "Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 22050 Hz, mono, s16, 352 kb/s";

// The rows show the caps and overrides. MP3 tops out at 160 kbit/s at 22050 Hz and at 64 at 8000
// Hz. WMA and OGG report the input's rate, not the chosen one. WAV's 1411.2 is 44100 × 16 bits × 2
// channels / 1000. 5.1 counts as 6 channels. AC3 takes 32000 Hz for the 22050 Hz input, and 448
// kbit/s for 5.1. Opus forces 48000 Hz and at most 256 kbit/s. A video-only stream leaves just the
// format and codec.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenAudio,
    testing::Values(
        WrittenRow{"Mp3AsChosen", 0, "128", "44100", 1, StereoWav, false, "MP3, 128 kbit/s, 44100 Hz, 2 channels"},
        WrittenRow{"Mp3AtHalfRateTopsAt160", 0, "320", "22050", 1, StereoWav, false, "MP3, 160 kbit/s, 22050 Hz, 2 channels"},
        WrittenRow{"Mp3AtQuarterRateTopsAt64", 0, "128", "8000", 0, StereoWav, false, "MP3, 64 kbit/s, 8000 Hz, 1 channel"},
        WrittenRow{"WmaKeepsTheInputsRateAndChannels", 1, "64", "48000", 1, MonoWav22k, false,
                   "WMA, 128 kbit/s, 22050 Hz, 1 channel"},
        WrittenRow{"OggWorksToAQuality", 2, "64", "48000", 0, MonoWav22k, false,
                   "OGG, vorbis quality 3, 22050 Hz, 2 channels"},
        WrittenRow{"Wav", 3, "64", "8000", 0, StereoWav, false, "WAV, 16-bit PCM, 1411.2 kbit/s, 44100 Hz, 2 channels"},
        WrittenRow{"Flac", 4, "64", "8000", 0,
                   "Stream #0:0: Audio: flac, 96000 Hz, 5.1(side), s32 (24 bit)", false,
                   "FLAC, lossless, 96000 Hz, 6 channels"},
        WrittenRow{"Ac3TakesItsNearestRate", 5, "320", "48000", 1, MonoWav22k, false, "AC3, 96 kbit/s, 32000 Hz, 1 channel"},
        WrittenRow{"Ac3SurroundBitrate", 5, "64", "8000", 0,
                   "Stream #0:0: Audio: pcm_s16le, 96000 Hz, 5.1, s16, 9216 kb/s", false,
                   "AC3, 448 kbit/s, 48000 Hz, 6 channels"},
        WrittenRow{"AacTakesTheBitrateAlone", 6, "320", "8000", 0, StereoWav, false, "AAC, 320 kbit/s, 44100 Hz, 2 channels"},
        WrittenRow{"AmrHasItsOwnValues", 7, "320", "48000", 1, StereoWav, false, "AMR, 7.4 kbit/s, 8000 Hz, 1 channel"},
        WrittenRow{"Mpg", 8, "64", "32000", 0, StereoWav, false, "MPG, 64 kbit/s, 32000 Hz, 1 channel"},
        WrittenRow{"M4aAsChosen", 9, "96", "22050", 0, StereoWav, false, "M4A, 96 kbit/s, 22050 Hz, 1 channel"},
        WrittenRow{"OpusAt48kAndAtMost256", 10, "320", "22050", 0, StereoWav, false, "Opus, 256 kbit/s, 48000 Hz, 1 channel"},
        WrittenRow{"CopiedAsTheInput", 0, "64", "22050", 0,
                   "Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s (default)", true,
                   "MP3, copied (as the input: 128 kbit/s, 44100 Hz, 2 channels)"},
        WrittenRow{"InputNotDescribed", 3, "64", "8000", 0, "Stream #0:0: Video: h264", false, "WAV, 16-bit PCM"}),
    [](const testing::TestParamInfo<WrittenRow>& info) { return std::string(info.param.name); });

TEST(BatchReport, WritingReplacesTheWholeFileAndLeavesNothingElse)
{
    test::TempDir dir;
    const std::string folder = dir / "state/brisquel";
    const std::string report = folder + "/last-batch.txt";
    ASSERT_TRUE(WriteBatchReport(report, "first\n"));
    // Masking with perms::all keeps only the permission bits. Equality therefore means the folder
    // is readable, writable and searchable by its owner alone.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(WriteBatchReport(report, "second\n"));
    EXPECT_EQ(test::ReadFile(report), "second\n");
    // A single entry after two writes shows the replacement leaves no temporary file beside the
    // report.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A link planted where the report goes is replaced, never written through.
    const std::string elsewhere = dir / "elsewhere.txt";
    test::WriteFile(elsewhere, "keep");
    // The report is removed first so the symlink can take its name.
    fs::remove(report);
    fs::create_symlink(elsewhere, report);
    ASSERT_TRUE(WriteBatchReport(report, "third\n"));
    EXPECT_FALSE(fs::is_symlink(report));
    EXPECT_EQ(test::ReadFile(report), "third\n");
    EXPECT_EQ(test::ReadFile(elsewhere), "keep");
}

TEST(BatchReport, AReportThatCannotBeWrittenLeavesNothingBehind)
{
    test::TempDir dir;
    // A folder stands where the report goes: the rename fails.
    const std::string report = dir / "last-batch.txt";
    // A non-empty folder at the report path makes the final rename fail, while the folder and its
    // content stay.
    fs::create_directories(report);
    test::WriteFile(report + "/kept", "x");
    std::string failure;
    EXPECT_FALSE(WriteBatchReport(report, "new\n", &failure));
    // The failure text carries the system's error message for the step that failed.
    EXPECT_EQ(failure, "Is a directory");
    EXPECT_EQ(test::ReadFile(report + "/kept"), "x");
    // Only the blocking folder remains in the directory, so no temporary file from the attempt is
    // left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // No folder can be made below a file.
    test::WriteFile(dir / "file", "x");
    EXPECT_FALSE(WriteBatchReport(dir / "file/last-batch.txt", "new\n", &failure));
    // Creating the report's folder fails on the plain file in its path, which gives this message.
    EXPECT_EQ(failure, "Not a directory");
}

} // namespace
} // namespace brisquel
