/*
 * Tests the engine functions that turn the converter's printed output into reasons and reports.
 * ConverterErrorLine picks the line that says why a run stopped. OutputWriteError finds an output
 * left unfinished by a run that still exited with 0. FailedRunReason builds the reason for a run
 * that gave no result. ShortConversionWarning compares how far the run got with the length the
 * input states. FailureReportText turns the lists of failed and warned files into one message.
 * Most suites are tables of named rows, and each row's name also names its test.
 */
#include "engine/converter_output.h"
#include "engine/failure_report.h"
#include "engine/run_failure.h"
#include "engine/short_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brisquel {
namespace {

// Tails of the converter's own output for typical failures.
struct ErrorRow
{
    // Used both as the test's name suffix and as all that PrintTo shows of the row.
    const char* name;
    std::string outputs;
    std::string expected;
};

// gtest finds this overload by argument-dependent lookup, so a failing row prints its short name
// instead of a dump of several lines of converter output.
void PrintTo(const ErrorRow& row, std::ostream* os)
{
    *os << row.name;
}

class ErrorLine : public testing::TestWithParam<ErrorRow>
{
};

TEST_P(ErrorLine, IsTheMostTellingLine)
{
    // The expected line is bare: the "[name @ 0x...] " tag, the trailing newline and the "(check
    // -ss / -t ...)" hint are gone.
    EXPECT_EQ(ConverterErrorLine(GetParam().outputs), GetParam().expected);
}

// A reason is taken after the last progress line when one is there, otherwise from before it.
// Closing lines, statistics lines and "Last message repeated" counts are never picked, and an
// empty or closing-only output gives "".
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorLine,
    testing::Values(
        ErrorRow{"EncoderRefusesTheRate",
                 "  Duration: 00:00:05.04, start: 0.025057, bitrate: 128 kb/s\n"
                 "[mp3 @ 0x55ec3dd70000] Estimating duration from bitrate, this may be inaccurate\n"
                 "Press [q] to stop, [?] for help\n"
                 "[libmp3lame @ 0x55ec3dd732c0] Specified sample rate 12050 is not supported\n"
                 "Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0 - "
                 "maybe incorrect parameters such as bit_rate, rate, width or height\n"
                 "Conversion failed!\n",
                 "Specified sample rate 12050 is not supported"},
        ErrorRow{"FolderMissing",
                 "Press [q] to stop, [?] for help\n"
                 "[segment @ 0x559123d64e40] Opening '/nonexist/a00000.mp3' for writing\n"
                 "[segment @ 0x559123d64e40] Failed to open segment '/nonexist/a00000.mp3'\n"
                 "Could not write header for output file #0 (incorrect codec parameters ?): No such file or directory\n"
                 "Error initializing output stream 0:0 -- \n"
                 "Conversion failed!\n",
                 "Failed to open segment '/nonexist/a00000.mp3'"},
        ErrorRow{"InputMissing", "  libpostproc    56.  6.100 / 56.  6.100\n/x/missing.mp3: No such file or directory\n",
                 "/x/missing.mp3: No such file or directory"},
        // A warning from before the last progress line is not why the run stopped.
        ErrorRow{"AfterTheLastProgressLine",
                 "[mp3 @ 0x1] Header missing\n"
                 "size=     100kB time=00:00:05.00 bitrate= 128.0kbits/s speed=50x\r"
                 "size=     200kB time=00:00:10.00 bitrate= 128.0kbits/s speed=50x\r"
                 "Error writing trailer of /o/a00001.mp3: No space left on device\n"
                 "Conversion failed!\n",
                 "Error writing trailer of /o/a00001.mp3: No space left on device"},
        ErrorRow{"NothingAfterProgressFallsBack",
                 "[mp3 @ 0x1] Header missing\nsize=     100kB time=00:00:05.00 bitrate= 128.0kbits/s\r"
                 "Conversion failed!\n",
                 "Header missing"},
        ErrorRow{"Silent", "", ""}, ErrorRow{"OnlyTheClosingLine", "Conversion failed!\r\n", ""},
        // Under a component's tag it is still only the closing line.
        ErrorRow{"ClosingLineUnderATag", "[ @ ]Conversion failed!", ""},
        ErrorRow{"ClosingLineUnderATagAfterAReason", "[mp3 @ 0x1] Header missing\n[aac @ 0x2] Conversion failed!\n",
                 "Header missing"},
        // A 1 MB random file taken for AAC: the converter gives up on the error rate (exit
        // 69) with nothing but its statistics after the last progress line.
        ErrorRow{"StatisticsAreNoReason",
                 "[aac @ 0x1] Error decoding AAC frame header.\n"
                 "Error while decoding stream #0:0: Error number -50531338 occurred\n"
                 "[aac @ 0x1] channel element 1.11 is not allocated\n"
                 "Error while decoding stream #0:0: Invalid data found when processing input\n"
                 "size=N/A time=00:00:00.02 bitrate=N/A speed=1.46x    \r"
                 "video:0kB audio:1kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown\n"
                 "Conversion failed!\n",
                 "channel element 1.11 is not allocated"},
        ErrorRow{"RepeatCountIsNoReason",
                 "size=N/A time=00:00:00.00 bitrate=N/A speed=N/A    \r"
                 "av_interleaved_write_frame(): Invalid argument\n    Last message repeated 4 times\n",
                 "av_interleaved_write_frame(): Invalid argument"},
        // Its hint names options the program never gives.
        ErrorRow{"EmptyOutputWithoutTheOptionHint",
                 "size=N/A time=00:00:00.00 bitrate=N/A speed=   0x    \r"
                 "video:0kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: unknown\n"
                 "Output file is empty, nothing was encoded (check -ss / -t / -frames parameters if used)\n"
                 "Conversion failed!\n",
                 "Output file is empty, nothing was encoded"}),
    [](const testing::TestParamInfo<ErrorRow>& info) { return std::string(info.param.name); });

// ffmpeg reports an output it could not finish, and still exits with 0.
TEST(OutputWriteError, IsTheLineSayingTheEndOfAnOutputWasNotWritten)
{
    // The segment-failure text is glued to the end of a progress line with no newline between
    // them, yet only the "Error writing trailer" line is returned.
    EXPECT_EQ(OutputWriteError("size=N/A time=00:00:00.00 bitrate=N/A speed=N/A    [segment @ 0x1] Failure occurred "
                               "when ending segment '/o/a00000.mp3'\n"
                               "Error writing trailer of /o/a%05d.mp3: No space left on device\n"
                               "size=N/A time=00:00:03.00 bitrate=N/A speed=88.3x    \n"
                               "video:0kB audio:47kB subtitle:0kB other streams:0kB global headers:0kB\n"),
              "Error writing trailer of /o/a%05d.mp3: No space left on device");
    // A run with only progress and statistics lines reports no write error.
    EXPECT_EQ(OutputWriteError("size=     200kB time=00:00:10.00 bitrate= 128.0kbits/s speed=50x\r"
                               "video:0kB audio:160kB\n"),
              "");
    // Only the converter's own line counts, not a file name that happens to hold the words.
    EXPECT_EQ(OutputWriteError("Error writing trailer of /o/a%05d.mp3: Input/output error\n"
                               "Input #0, wav, from '/m/Error writing trailer of x.wav':\n"),
              "Error writing trailer of /o/a%05d.mp3: Input/output error");
    // The phrase inside the quoted name of an input is no match on its own.
    EXPECT_EQ(OutputWriteError("Input #0, wav, from '/m/Error writing trailer of x.wav':\n"), "");
}

// A run that gave no result, and the reason the report gives for it.
struct RunRow
{
    const char* name;
    // Built in the rows as {output, exit status, a flag, output folder, input path}.
    FailedRun run;
    std::string expected;
};

void PrintTo(const RunRow& row, std::ostream* os)
{
    *os << row.name;
}

class FailedRunReasonTest : public testing::TestWithParam<RunRow>
{
};

TEST_P(FailedRunReasonTest, SaysWhatWentWrongOnce)
{
    // The rows show the rules. The input's own path is cut from the front of the reason. Other
    // paths stay. A silent output falls back to the exit status.
    EXPECT_EQ(FailedRunReason(GetParam().run), GetParam().expected);
}

// A folder that surely has room, so that only the converter's words count.
const std::string Roomy = std::filesystem::temp_directory_path().string() + "/";

// In FullDiskSaidEarlier the folder is "/o/", and the reason is the earlier "No space left on
// device" line with the folder added, not the last "Invalid argument". WriteErrorWithRoomLeft
// gives the same kind of trailer line with Roomy as the folder, and it comes back unchanged. With
// the flag true and no output at all, the reason adds "wrote nothing". With exit status 0 it says
// "without an error" instead of giving the status.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedRunReasonTest,
    testing::Values(
        // Every report puts the file's name in front of the reason already.
        RunRow{"InputPathOnce", {"/in/x y.wav: Invalid data found when processing input\n", 1, true, Roomy, "/in/x y.wav"},
               "Invalid data found when processing input"},
        RunRow{"OtherPathsStay", {"/in/other.wav: Invalid data found when processing input\n", 1, true, Roomy, "/in/x.wav"},
               "/in/other.wav: Invalid data found when processing input"},
        RunRow{"SilentFailure", {"", 1, true, Roomy, "/in/x.wav"}, "the converter ended with exit status 1 and wrote nothing"},
        RunRow{"SilentSuccessWithoutOutput", {"", 0, true, Roomy, "/in/x.wav"},
               "the converter ended without an error but wrote nothing"},
        RunRow{"OnlyStatistics",
               {"size=N/A time=00:00:01.00 bitrate=N/A\rvideo:0kB audio:1kB subtitle:0kB other streams:0kB "
                "global headers:0kB muxing overhead: unknown\n",
                69, false, Roomy, "/in/x.wav"},
               "the converter ended with exit status 69"},
        // On a full disk the converter's last words are "Invalid argument".
        RunRow{"FullDiskSaidEarlier",
               {"[segment @ 0x1] Failure occurred when ending segment '/o/x00000.mp3'\n"
                "av_interleaved_write_frame(): No space left on device\n"
                "av_interleaved_write_frame(): Invalid argument\n    Last message repeated 4 times\n"
                "Error writing trailer of /o/x%05d.mp3: Invalid argument\n",
                1, false, "/o/", "/in/x.wav"},
               "No space left on device in /o/"},
        RunRow{"WriteErrorWithRoomLeft",
               {"Error writing trailer of /o/x%05d.mp3: Invalid argument\n", 1, false, Roomy, "/in/x.wav"},
               "Error writing trailer of /o/x%05d.mp3: Invalid argument"}),
    [](const testing::TestParamInfo<RunRow>& info) { return std::string(info.param.name); });

TEST(FailureReport, ListsWarningsAsFailuresAreListed)
{
    // Paths are kept whole here, and the report shows only the file name, "cut.mp3".
    const std::vector<FailedFile> warned{{"/m/cut.mp3", "only 6.7 s of 20.0 s could be read"}};
    // With no failures the report starts straight at the warnings section, and one file takes the
    // singular "a warning".
    EXPECT_EQ(FailureReportText({}, warned),
              "1 file was converted with a warning:\n\ncut.mp3: only 6.7 s of 20.0 s could be read");
    // Failures come first, with a blank line before the warnings. A duplicate warning is listed
    // each time and counted twice: "2 files".
    EXPECT_EQ(FailureReportText({{"/m/bad.wav", "Invalid data"}}, {warned[0], warned[0]}),
              "1 file was not converted:\n\nbad.wav: Invalid data\n\n"
              "2 files were converted with warnings:\n\ncut.mp3: only 6.7 s of 20.0 s could be read\n"
              "cut.mp3: only 6.7 s of 20.0 s could be read");
}

// The converter's output of a whole run, reduced to the lines that matter.
struct ShortRow
{
    const char* name;
    std::string outputs;
    std::string expected;
};

void PrintTo(const ShortRow& c, std::ostream* os) { *os << c.name; }

class ShortConversion : public testing::TestWithParam<ShortRow>
{
};

TEST_P(ShortConversion, WarnsWhenTheLastProgressFallsShortOfTheStatedDuration)
{
    // The warning compares the time of the last progress line with the stated Duration and uses
    // one decimal for each. 6.66 of 20.04 s gives "only 6.7 s of 20.0 s".
    EXPECT_EQ(ShortConversionWarning(GetParam().outputs), GetParam().expected);
}

// Both the mp3 header line and the Duration line it shows are needed for the rows that add
// progress to it.
const std::string Header = "Input #0, mp3, from '/m/cut.mp3':\n  Duration: 00:00:20.04, start: 0.025057, bitrate: 21 kb/s\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ShortConversion,
    testing::Values(
        ShortRow{"CutOffInput",
                 Header + "size=N/A time=00:00:06.16 bitrate=N/A speed=11.3x    \r"
                          "size=N/A time=00:00:06.66 bitrate=N/A speed= 9.2x    \n",
                 "only 6.7 s of 20.0 s could be read"},
        ShortRow{"WholeInput", Header + "size=N/A time=00:00:12.00 bitrate=N/A\rsize=N/A time=00:00:20.02 bitrate=N/A\n", ""},
        // An encoder's priming and the last packet's rounding leave a little less than all.
        ShortRow{"JustAbove98Percent", Header + "size=N/A time=00:00:19.64 bitrate=N/A\n", ""},
        ShortRow{"JustBelow98Percent", Header + "size=N/A time=00:00:19.63 bitrate=N/A\n", "only 19.6 s of 20.0 s could be read"},
        ShortRow{"NoDurationStated", "  Duration: N/A, start: 0.000000, bitrate: N/A\nsize=N/A time=00:00:01.00 bitrate=N/A\n", ""},
        ShortRow{"NoProgressPrinted", Header, ""},
        ShortRow{"HourLongInput", "  Duration: 01:02:03.50, start: 0.000000\nsize=N/A time=00:30:00.00 bitrate=N/A\n",
                 "only 1800.0 s of 3723.5 s could be read"}),
    [](const testing::TestParamInfo<ShortRow>& info) { return std::string(info.param.name); });

TEST(FailureReport, NamesTenThenCountsTheRest)
{
    std::vector<FailedFile> failed;
    // Twelve failures, two more than the report names. The second one, f1, has an empty reason.
    for (int i = 0; i < 12; ++i)
        failed.push_back({"/music/f" + std::to_string(i) + ".mp3", i == 1 ? "" : "Invalid data"});
    // FailureReportText is called with one argument here, as it is at 540.
    const std::string text = FailureReportText(failed);
    EXPECT_EQ(text.substr(0, text.find('\n')), "12 files were not converted:");
    EXPECT_NE(text.find("\nf0.mp3: Invalid data\n"), std::string::npos);
    // An empty reason is reported as "no output was written".
    EXPECT_NE(text.find("\nf1.mp3: no output was written\n"), std::string::npos);
    // The tenth file, f9, is the last one named, and the count of the rest follows straight after
    // it.
    EXPECT_NE(text.find("\nf9.mp3: Invalid data\nand 2 more"), std::string::npos);
    // The eleventh and twelfth names must not appear at all.
    EXPECT_EQ(text.find("f10.mp3"), std::string::npos);
    // Nothing follows the count, not even a newline.
    EXPECT_TRUE(text.ends_with("and 2 more"));

    // A single failure takes the singular heading and has no "and N more" line.
    EXPECT_EQ(FailureReportText({{"/a/x.flac", "Specified sample rate 12050 is not supported"}}),
              "1 file was not converted:\n\nx.flac: Specified sample rate 12050 is not supported");
}

} // namespace
} // namespace brisquel
