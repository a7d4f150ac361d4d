/*
 * Checks the converter command lines built from ConversionSettings: the segmenting conversion for
 * each format, the probe and stream-copy lines, FLAC lines that write each piece as its own
 * output, and the renewal of a FLAC piece. It also checks how a split length is parsed into
 * seconds and turned into its segment option. Lines are compared whole, or split back with
 * SplitCommandLine, the runner's splitter, so quoting and path prefixes are checked as the
 * converter receives them. Defaults and Changed supply the settings most rows start from.
 */
#include "engine/command_lines.h"
#include "engine/converter_path.h"
#include "engine/flac_pieces.h"
#include "engine/split_length.h"
#include "process/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

namespace brisquel {
namespace {

const std::string P = "/opt/brisquel";
// The shared head of every segmenting line: the converter under programFolder/data, the quoted
// input, and the segment muxer cutting at the 30-second default with timestamps restarting for
// each piece.
const std::string Conv = "/opt/brisquel/data/conv.exe -i \"/music/a.b.mp3\" -f segment -segment_time 30 -reset_timestamps 1";

ConversionSettings Defaults()
{
    ConversionSettings s;
    s.programFolder = P;
    s.input = "/music/a.b.mp3";
    // Built through OutputFolder, so the plain path without a separator still joins the file name
    // with a single "/".
    s.outputFolder = OutputFolder("/home/u/output");
    s.formatIndex = 0;
    s.bitrateText = "128";
    s.rateText = "44100";
    // Channel index 1 becomes "-ac 2" in the MP3 line.
    s.channelIndex = 1;
    s.splitSeconds = 30;
    return s;
}

// Every choice differs from Defaults. A row that still shows 128k, 44100 or two channels therefore
// proves the format overrides the choice, and a row that shows none of them proves the format
// ignores it.
ConversionSettings Changed(int format)
{
    ConversionSettings s = Defaults();
    s.formatIndex = format;
    s.bitrateText = "320";
    s.rateText = "22050";
    s.channelIndex = 0;
    return s;
}

struct FormatRow
{
    ConversionSettings settings;
    std::string expected;
};

void PrintTo(const FormatRow& row, std::ostream* os)
{
    const ConversionSettings& s = row.settings;
    *os << "format " << s.formatIndex << ", " << s.bitrateText << " kbit/s, " << s.rateText << " Hz, channel "
        << s.channelIndex;
}

class ConversionLine : public testing::TestWithParam<FormatRow>
{
};

TEST_P(ConversionLine, IsExact)
{
    EXPECT_EQ(ConversionCommandLine(GetParam().settings), GetParam().expected);
}

// Only MP3 carries metadata mapping, ID3v2.3 tags and write_xing=0, and only M4A carries
// faststart. WMA, WAV, FLAC and AC3 ignore bitrate, rate and channels. OGG always asks for two
// channels, and AMR fixes 8000 Hz, 7.4k and mono. The output name keeps "a.b", dropping only the
// last extension, and adds the five-digit number pattern.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConversionLine,
    testing::Values(
        FormatRow{Defaults(), Conv + " -y -map_metadata 0 -id3v2_version 3 -vn -ab 128k -ar 44100 -ac 2 -segment_format_options write_xing=0 \"/home/u/output/a.b%05d.mp3\""},
        FormatRow{Changed(0), Conv + " -y -map_metadata 0 -id3v2_version 3 -vn -ab 320k -ar 22050 -ac 1 -segment_format_options write_xing=0 \"/home/u/output/a.b%05d.mp3\""},
        FormatRow{Changed(1), Conv + " -y -vn -acodec wmav1 \"/home/u/output/a.b%05d.wma\""},
        FormatRow{Changed(2), Conv + " -y -vn -ac 2 \"/home/u/output/a.b%05d.ogg\""},
        FormatRow{Changed(3), Conv + " -y -vn -acodec pcm_s16le \"/home/u/output/a.b%05d.wav\""},
        FormatRow{Changed(4), Conv + " -y -vn \"/home/u/output/a.b%05d.flac\""},
        FormatRow{Changed(5), Conv + " -y -vn \"/home/u/output/a.b%05d.ac3\""},
        FormatRow{[] { auto s = Defaults(); s.formatIndex = 6; return s; }(),
                  Conv + " -y -vn -ab 128k \"/home/u/output/a.b%05d.aac\""},
        FormatRow{Changed(6), Conv + " -y -vn -ab 320k \"/home/u/output/a.b%05d.aac\""},
        FormatRow{Changed(7), Conv + " -y -vn -ar 8000 -ab 7.4k -ac 1 \"/home/u/output/a.b%05d.amr\""},
        FormatRow{[] { auto s = Defaults(); s.formatIndex = 8; return s; }(),
                  Conv + " -y -vn -ab 128k -ar 44100 -ac 2 \"/home/u/output/a.b%05d.mpg\""},
        FormatRow{Changed(8), Conv + " -y -vn -ab 320k -ar 22050 -ac 1 \"/home/u/output/a.b%05d.mpg\""},
        FormatRow{Changed(9), Conv + " -y -vn -c:a aac -ab 320k -ar 22050 -ac 1 -segment_format_options movflags=+faststart \"/home/u/output/a.b%05d.m4a\""},
        // Opus: 48000 Hz whatever the choice, and no more than 256 kbit/s.
        FormatRow{Changed(10), Conv + " -y -vn -c:a libopus -ab 256k -ar 48000 -ac 1 \"/home/u/output/a.b%05d.opus\""},
        // A position outside the list (nothing selected) converts as the default format.
        FormatRow{Changed(-1), Conv + " -y -map_metadata 0 -id3v2_version 3 -vn -ab 320k -ar 22050 -ac 1 -segment_format_options write_xing=0 \"/home/u/output/a.b%05d.mp3\""}));

// The trailing separator is kept as given, and the equal lines show it is not doubled when joined
// to the name.
TEST(CommandLines, OutputFolderWithOrWithoutSeparatorGivesTheSameCommand)
{
    ConversionSettings with = Defaults();
    with.outputFolder = OutputFolder("/home/u/output/");
    EXPECT_EQ(OutputFolder("/home/u/output/"), "/home/u/output/");
    EXPECT_EQ(ConversionCommandLine(with), ConversionCommandLine(Defaults()));
}

TEST(CommandLines, Probe)
{
    EXPECT_EQ(ProbeCommandLine(P, "/music/a.b.mp3"), "/opt/brisquel/data/conv.exe -i \"/music/a.b.mp3\"");
}

TEST(CommandLines, EmptyBaseNameNamesTheSegmentsByNumberAlone)
{
    // "/x/track" has no extension and "/x/.mp3" is only one. Both give a pattern of the number
    // alone.
    for (const std::string input : {"/x/track", "/x/.mp3"}) {
        ConversionSettings s = Defaults();
        s.input = input;
        // Splitting the line back checks the output argument exactly as the runner passes it.
        const auto args = SplitCommandLine(ConversionCommandLine(s));
        EXPECT_EQ(args.back(), "/home/u/output/%05d.mp3") << input;
    }
}

// Every path must come back from the runner's splitting exactly, whatever it holds: a
// quote must not end the argument and let the rest pass as converter options.
TEST(CommandLines, PathsSplitBackToThemselves)
{
    ConversionSettings s = Defaults();
    s.programFolder = "/opt/my \"apps\"";
    // The name holds " -y -f null", which would become extra options if a quote inside it ended
    // the argument.
    s.input = "/music/say \"hi\" -y -f null.mp3";
    s.outputFolder = OutputFolder("/out/\"q\" dir");
    const auto args = SplitCommandLine(ConversionCommandLine(s));
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[0], "/opt/my \"apps\"/data/conv.exe");
    EXPECT_EQ(args[1], "-i");
    EXPECT_EQ(args[2], s.input);
    EXPECT_EQ(args.back(), "/out/\"q\" dir/say \"hi\" -y -f null%05d.mp3");
    // The default MP3 line has 24 arguments: the converter, "-i", the input, six for segmenting,
    // -y, -map_metadata 0, -id3v2_version 3, -vn, three pairs for bitrate, rate and channels, the
    // format-options pair and the output. Any leaked option would change the count.
    EXPECT_EQ(args.size(), 24u);

    // FLAC pieces name their files outright: a "%" stays single.
    s.formatIndex = 4;
    s.input = "/music/say \"hi\" 100% -y.flac";
    // 40 seconds at the 30-second split gives two pieces, so the last output is numbered 00001.
    s.durationSeconds = 40;
    // value_or("") turns a missing command into an empty split, which the size check then reports.
    const auto pieces = SplitCommandLine(FlacOutputsCommandLine(s).value_or(""));
    ASSERT_GE(pieces.size(), 4u);
    EXPECT_EQ(pieces[2], s.input);
    EXPECT_EQ(pieces.back(), "/out/\"q\" dir/say \"hi\" 100% -y00001.flac");
}

// The segment writer reads "%" as the start of a number pattern.
TEST(CommandLines, PercentInFolderOrNameIsDoubled)
{
    ConversionSettings s = Defaults();
    s.input = "/music/100% hits.mp3";
    s.outputFolder = "/out/50%/";
    // The folder is set directly with its trailing separator, bypassing OutputFolder. The "%" in
    // both the folder and the name comes out doubled.
    EXPECT_EQ(SplitCommandLine(ConversionCommandLine(s)).back(), "/out/50%%/100%% hits%05d.mp3");
}

// A relative path that the converter would read as an option, standard input or a protocol
// reaches it as "./path" in every run that names a user's file; other paths as they are.
TEST(CommandLines, NoUserPathPassesForAnOptionOrAProtocol)
{
    // A leading "-", the name "-" alone, or a colon before the first "/" gets "./". A colon or
    // dash after a separator, an absolute path and a plain name pass unchanged.
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"-x.wav", "./-x.wav"},       {"-", "./-"},         {"pipe:0", "./pipe:0"},
        {"a:b/c.wav", "./a:b/c.wav"}, {"b/a:c.wav", "b/a:c.wav"}, {"b/-x.wav", "b/-x.wav"},
        {"c.wav", "c.wav"},           {"/-x.wav", "/-x.wav"}, {"/a:b.wav", "/a:b.wav"}};
    for (const auto& [path, passed] : paths)
        EXPECT_EQ(ConverterFilePath(path), passed) << path;

    ConversionSettings s = Defaults();
    s.input = "-x.wav";
    s.outputFolder = OutputFolder("-loud");
    const auto conversion = SplitCommandLine(ConversionCommandLine(s));
    EXPECT_EQ(conversion[2], "./-x.wav");
    EXPECT_EQ(conversion.back(), "./-loud/-x%05d.mp3");
    // The stream copy takes probe text and returns an optional line. With this MP3 stream and
    // duration it gives one, with the same prefixed paths.
    const auto copy = StreamCopyCommandLine(s, "  Duration: 00:00:07.00, start: 0\n  Stream #0:0: Audio: mp3, 44100 Hz\n");
    ASSERT_TRUE(copy);
    EXPECT_EQ(SplitCommandLine(*copy)[2], "./-x.wav");
    EXPECT_EQ(SplitCommandLine(*copy).back(), "./-loud/-x%05d.mp3");
    EXPECT_EQ(SplitCommandLine(ProbeCommandLine(P, "pipe:0"))[2], "./pipe:0");
    s.formatIndex = 4;
    // No split and input "-" leave one FLAC output named by number alone, inside the prefixed
    // folder.
    s.splitSeconds = 0;
    s.input = "-";
    const auto pieces = SplitCommandLine(FlacOutputsCommandLine(s).value_or(""));
    ASSERT_GE(pieces.size(), 4u);
    EXPECT_EQ(pieces[2], "./-");
    EXPECT_EQ(pieces.back(), "./-loud/00000.flac");
    // Renewing a piece names the piece as input and a ".part" file beside it as output, and both
    // carry the prefix.
    const auto renewal = SplitCommandLine(FlacPiecesCommandLine(P, {"-loud/a00000.flac"}));
    EXPECT_EQ(renewal[2], "./-loud/a00000.flac");
    EXPECT_EQ(renewal.back(), "./-loud/a00000.flac.part");
}

struct FlacOutputsRow
{
    const char* name;
    int format;
    int split;
    // The input's stated length in seconds, or nullopt when it is not known.
    std::optional<double> duration;
    // The outputs and the filter that parts them ("" for one output); none: no such command.
    std::size_t outputs = 0;
    std::optional<std::string> graph;
};

void PrintTo(const FlacOutputsRow& row, std::ostream* out) { *out << row.name; }

class FlacOutputs : public testing::TestWithParam<FlacOutputsRow>
{
};

// One output per piece, cut where the segment writer would cut, a tail under a second kept
// by the piece before it; the last piece runs to the end whatever the stated length.
TEST_P(FlacOutputs, CutTheOneDecodeIntoFilesOfTheirOwn)
{
    const FlacOutputsRow& row = GetParam();
    ConversionSettings s = Defaults();
    s.input = "/music/a.flac";
    s.formatIndex = row.format;
    s.splitSeconds = row.split;
    s.durationSeconds = row.duration;
    // FlacParting::Segments asks for one asegment filter splitting the single decode. Trims, used
    // further down, asks for a trim on each output instead.
    const auto command = FlacOutputsCommandLine(s, {}, FlacParting::Segments);
    ASSERT_EQ(command.has_value(), row.graph.has_value());
    if (!command)
        return;
    std::vector<std::string> expected{"/opt/brisquel/data/conv.exe", "-i", "/music/a.flac", "-y"};
    // With a filter, each output maps its labelled pad [p0], [p1] and so on. Without one, the
    // single output only drops video.
    if (!row.graph->empty())
        expected.insert(expected.end(), {"-filter_complex", *row.graph});
    for (std::size_t i = 0; i < row.outputs; ++i) {
        if (row.graph->empty())
            expected.push_back("-vn");
        else
            expected.insert(expected.end(), {"-map", "[p" + std::to_string(i) + "]"});
        char name[32];
        // Output names follow the segment writer's pattern, the base name plus five digits, so
        // pieces look the same either way.
        std::snprintf(name, sizeof name, "a%05zu.flac", i);
        expected.insert(expected.end(), {"-f", "flac", std::string("/home/u/output/") + name});
    }
    EXPECT_EQ(SplitCommandLine(*command), expected);
}

// Where the converter has no segmenting filter, each output trims its span.
TEST(FlacOutputs, TrimEachOutputWhereTheConverterCannotSegment)
{
    ConversionSettings s = Defaults();
    s.input = "/music/a.flac";
    s.formatIndex = 4;
    s.splitSeconds = 30;
    s.durationSeconds = 70.0;
    std::vector<std::string> expected{"/opt/brisquel/data/conv.exe", "-i", "/music/a.flac", "-y"};
    // 70 seconds at a 30-second split: the first span ends at 30, the middle one runs from 30 to
    // 60, and the last has no end and takes the 10-second tail.
    const char* trims[] = {"atrim=end=30", "atrim=start=30:end=60", "atrim=start=60"};
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), {"-vn", "-af", trims[i], "-f", "flac", "/home/u/output/a0000" + std::to_string(i) + ".flac"});
    EXPECT_EQ(SplitCommandLine(FlacOutputsCommandLine(s, {}, FlacParting::Trims).value_or("")), expected);
    // 12.5 seconds is below the split, so a single output with no trim is written.
    s.durationSeconds = 12.5;
    EXPECT_EQ(SplitCommandLine(FlacOutputsCommandLine(s, {}, FlacParting::Trims).value_or("")),
              (std::vector<std::string>{"/opt/brisquel/data/conv.exe", "-i", "/music/a.flac", "-y", "-vn", "-f", "flac",
                                        "/home/u/output/a00000.flac"}));
}

// 32 one-second pieces need 31 cut points, 1 to 31, and 32 labels.
const std::string ThirtyTwoSeconds = "[0:a:0]asegment=timestamps=1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|"
                                     "21|22|23|24|25|26|27|28|29|30|31[p0][p1][p2][p3][p4][p5][p6][p7][p8][p9][p10]"
                                     "[p11][p12][p13][p14][p15][p16][p17][p18][p19][p20][p21][p22][p23][p24][p25]"
                                     "[p26][p27][p28][p29][p30][p31]";

// 70 s at 30 gives cuts at 30 and 60. 60.5 s leaves a 0.5 s tail that joins the second piece,
// while 61 s makes a third. 32 pieces is the most allowed, so 33 one-second pieces gives no
// command, as do an unknown length and a format other than FLAC. Unsplit or short input gives one
// output and no filter.
INSTANTIATE_TEST_SUITE_P(
    Table, FlacOutputs,
    testing::Values(FlacOutputsRow{"NotSplit", 4, 0, std::nullopt, 1, ""},
                    FlacOutputsRow{"ShorterThanTheSplit", 4, 30, 12.5, 1, ""},
                    FlacOutputsRow{"ThreePieces", 4, 30, 70.0, 3, "[0:a:0]asegment=timestamps=30|60[p0][p1][p2]"},
                    FlacOutputsRow{"TailUnderASecondJoinsThePieceBefore", 4, 30, 60.5, 2,
                                   "[0:a:0]asegment=timestamps=30[p0][p1]"},
                    FlacOutputsRow{"TailOfASecondIsAPiece", 4, 30, 61.0, 3, "[0:a:0]asegment=timestamps=30|60[p0][p1][p2]"},
                    FlacOutputsRow{"LengthUnknown", 4, 30, std::nullopt, 0, std::nullopt},
                    FlacOutputsRow{"ThirtyTwoPieces", 4, 1, 32.0, 32, ThirtyTwoSeconds},
                    FlacOutputsRow{"MorePiecesThanOutputs", 4, 1, 33.0, 0, std::nullopt},
                    FlacOutputsRow{"NotFlac", 0, 0, 70.0, 0, std::nullopt}),
    [](const testing::TestParamInfo<FlacOutputsRow>& info) { return std::string(info.param.name); });

// Each row holds the text as typed, the unit position, the previous file's length in seconds and
// the expected length in seconds.
struct SplitRow
{
    std::string text;
    int unit;
    int previous;
    int expected;
};

void PrintTo(const SplitRow& row, std::ostream* os)
{
    *os << '"' << row.text << "\" unit " << row.unit << " after " << row.previous;
}

class Split : public testing::TestWithParam<SplitRow>
{
};

TEST_P(Split, Length)
{
    const SplitRow& row = GetParam();
    EXPECT_EQ(SplitLength(row.text, row.unit, row.previous), row.expected) << '"' << row.text << '"';
}

// Units multiply by 1, 60 and 3600, and position 5 also counts as hours. Halves round to even
// before the unit applies, as the rows show: "1.5" and "2.5" both give 2, "0.5" gives 0, and "1.5"
// minutes gives 120. Spaces are trimmed, "-3" is kept and "1e2" reads as 100. Past 2147483647 the
// previous length stays: "2147483648" keeps 9, and 596524 hours is 2147486400 seconds so it keeps
// 9 too, while 596523 hours fits as 2147482800.
INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    testing::Values(SplitRow{"30", 0, 0, 30}, SplitRow{"2", 1, 0, 120}, SplitRow{"2", 2, 0, 7200},
                    SplitRow{"2", 5, 0, 7200}, SplitRow{"1.5", 0, 0, 2}, SplitRow{"2.5", 0, 0, 2},
                    SplitRow{"0.5", 0, 0, 0}, SplitRow{" 45 ", 0, 0, 45}, SplitRow{"-3", 0, 0, -3},
                    SplitRow{"1e2", 0, 0, 100}, SplitRow{"0.5", 1, 0, 0}, SplitRow{"1.5", 1, 7, 120},
                    // Text that is no number: the first file of a batch gets 0, a later one
                    // the previous file's length.
                    SplitRow{"abc", 0, 0, 0}, SplitRow{"", 1, 0, 0}, SplitRow{"abc", 0, 45, 45},
                    SplitRow{"1,5", 0, 45, 45}, SplitRow{"inf", 0, 45, 45}, SplitRow{"12abc", 0, 45, 45},
                    // A product beyond 32 bits keeps the previous length.
                    SplitRow{"2147483647", 0, 9, 2147483647}, SplitRow{"2147483648", 0, 9, 9},
                    SplitRow{"596524", 2, 9, 9}, SplitRow{"596523", 2, 9, 2147482800}));

TEST(SplitLength, SegmentOption)
{
    // The leading space lets the option be appended straight after the quoted input.
    EXPECT_EQ(SegmentOption(30), " -f segment -segment_time 30 -reset_timestamps 1");
    EXPECT_EQ(SegmentOption(120), " -f segment -segment_time 120 -reset_timestamps 1");
    // 0 or less would cut at every packet: such a length does not split at all.
    EXPECT_EQ(SegmentOption(0), " -f segment -segment_time 2147483647 -reset_timestamps 1");
    EXPECT_EQ(SegmentOption(-5), " -f segment -segment_time 2147483647 -reset_timestamps 1");
}

} // namespace
} // namespace brisquel
