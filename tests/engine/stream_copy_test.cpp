// Reading a probe's stream line and duration, and the stream-copy command line built from
// them, as plain tables over the converter's own wording.
#include "engine/command_lines.h"
#include "engine/converter_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brisquel {
namespace {

// What the converter prints when asked to describe an MP3 with tags and a cover.
const std::string Mp3Probe = "Input #0, mp3, from '/music/a.b.mp3':\n"
                             "  Metadata:\n"
                             "    title           : Stream #1: Audio: vorbis, or so\n"
                             "  Duration: 00:01:00.04, start: 0.025057, bitrate: 128 kb/s\n"
                             "  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s\n"
                             "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p(pc), 300x300, 90k tbr (attached pic)\n"
                             "At least one output file must be specified\n";

// One row of the codec table: a probe's text and the codec name AudioCodec should find in it, with
// a name that labels the generated test.
struct CodecCase
{
    const char* name;
    std::string outputs;
    std::string codec;
};

// Gives GoogleTest the row's name to print in failure messages, in place of a dump of the row's
// bytes.
void PrintTo(const CodecCase& c, std::ostream* out) { *out << c.name; }

class Codec : public testing::TestWithParam<CodecCase> {};

// The codec is the first word after the first "Audio: " of a stream line. In Mp3Probe a title tag
// holds "Stream #1: Audio: vorbis", and the expected "mp3" shows that text inside a metadata line
// is not taken. A line with no newline at its end still yields its word, and text with no audio
// stream yields an empty string.
TEST_P(Codec, IsTheFirstAudioStreamsFirstWord)
{
    EXPECT_EQ(AudioCodec(GetParam().outputs), GetParam().codec);
}

INSTANTIATE_TEST_SUITE_P(
    ProbeOutput, Codec,
    testing::Values(
        CodecCase{"TagsAndCoverAreNotStreamsOfSound", Mp3Probe, "mp3"},
        CodecCase{"ProfileInBrackets", "  Stream #0:0(und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz\n", "aac"},
        CodecCase{"TagInBrackets", "  Stream #0:0: Audio: amr_nb (samr / 0x726D6173), 8000 Hz, mono\n", "amr_nb"},
        CodecCase{"StreamIdInBrackets", "  Stream #0:0[0x1c0]: Audio: mp2, 44100 Hz, mono, s16p, 384 kb/s\n", "mp2"},
        CodecCase{"VideoFirstThenTwoSounds",
                  "  Stream #0:0: Video: h264\n  Stream #0:1: Audio: ac3, 48000 Hz\n  Stream #0:2: Audio: mp3, 44100 Hz\n",
                  "ac3"},
        CodecCase{"LineCutAtTheEnd", "  Stream #0:0: Audio: pcm_s16le", "pcm_s16le"},
        CodecCase{"NoSound", "  Stream #0:0: Video: mjpeg\n", ""},
        CodecCase{"NothingReadable", "/music/x.mp3: Invalid data found when processing input\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Durations are read as hours, minutes and seconds to the hundredth, so "01:02:03.50" gives 3600 +
// 120 + 3.5 = 3723.5. "N/A", a "Duration:" inside a comment tag and empty text all give no value.
TEST(ProbeOutput, DurationToTheHundredth)
{
    const std::pair<std::string, std::optional<double>> cases[] = {
        {Mp3Probe, 60.04},
        {"  Duration: 01:02:03.50, bitrate: 8 kb/s\n", 3723.5},
        {"  Duration: N/A, start: 0.000000, bitrate: N/A\n", std::nullopt},
        {"    comment         : Duration: 00:00:09.00\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [outputs, expected] : cases) {
        const auto seconds = ProbedDuration(outputs);
        ASSERT_EQ(seconds.has_value(), expected.has_value()) << outputs;
        if (expected) {
            EXPECT_NEAR(*seconds, *expected, 1e-9) << outputs;
        }
    }
}

TEST(CopySplit, NoPieceIsShorterThanOneSecondUnlessTheFileIs)
{
    struct Case
    {
        double duration;
        int split;
        std::vector<int> points;
    };
    const Case cases[] = {
        {60.04, 30, {30}},          // 30 + 30.04, not 30 + 30 + 0.04
        {61.25, 30, {30, 60}},      // a tail that surely plays a second stays a piece
        {61.0, 30, {30}},           // copied, a second may play for less: the piece starts at a packet
        {60.99, 30, {30}},
        {65.0, 30, {30, 60}},
        {30.5, 30, {}},             // shorter than a piece and a second: one piece
        {0.4, 30, {}},
        {3.5, 1, {1, 2}},
        {100.0, 0, {}},             // no split length: one piece
        {100.0, -5, {}},
    };
    // An empty list means the file is copied as one piece.
    for (const Case& c : cases)
        EXPECT_EQ(CopySplitPoints(c.duration, c.split), c.points) << c.duration << " / " << c.split;
    // A 1e9 s file cut every second would need about a billion points, but the list holds only
    // MaxCopySplitPoints + 1 of them.
    EXPECT_EQ(CopySplitPoints(1e9, 1).size(), MaxCopySplitPoints + 1) << "the count is bounded";
}

// Builds fixed settings that differ only in format index and input. The default input name
// "a.b.mp3" keeps its inner dot in every output name, as in "a.b%05d.mp3". The bitrate, rate and
// channel are the values that a copy must leave out of its command line.
ConversionSettings Settings(int format, std::string input = "/music/a.b.mp3")
{
    ConversionSettings s;
    s.programFolder = "/opt/brisquel";
    s.input = std::move(input);
    s.outputFolder = OutputFolder("/home/u/output");
    s.formatIndex = format;
    s.bitrateText = "320";
    s.rateText = "22050";
    s.channelIndex = 0;
    s.splitSeconds = 30;
    return s;
}

// Builds a minimal probe: a duration line and one 44100 Hz stereo audio stream. It has no "Input
// #0" line, so the cases that depend on the container add one in front.
std::string Probe(const std::string& codec, const std::string& duration = "00:01:00.04")
{
    return "  Duration: " + duration + ", start: 0.000000, bitrate: 128 kb/s\n  Stream #0:0: Audio: " + codec
        + ", 44100 Hz, stereo\n";
}

// An expected value of nullopt means no copy line is built, and the file is converted instead.
struct CopyCase
{
    const char* name;
    ConversionSettings settings;
    std::string probe;
    std::optional<std::string> expected;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class CopyLine : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyLine, IsExactOrAbsent)
{
    EXPECT_EQ(StreamCopyCommandLine(GetParam().settings, GetParam().probe), GetParam().expected);
}

// The converter's path is the program folder plus "data/conv.exe". Only the first audio stream is
// mapped, and it is copied without re-encoding.
const std::string Copy = "/opt/brisquel/data/conv.exe -i \"/music/a.b.mp3\" -map 0:a:0 -c copy";

// 125 s gives points at 30, 60, 90 and 120, and its 5 s tail stays a piece. 30.9 s gives no
// points, so one very long segment_time replaces segment_times and yields a single piece. A codec
// other than the format's own, a container the format cannot copy from, a missing duration or a
// missing audio stream each give nullopt.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CopyLine,
    testing::Values(
        // Bitrate, rate and channels are the file's own; the tags go across as in a conversion.
        CopyCase{"Mp3CarriesItsTags", Settings(0), Mp3Probe,
                 Copy + " -f segment -segment_times 30 -reset_timestamps 1 -y -map_metadata 0 -id3v2_version 3"
                        " \"/home/u/output/a.b%05d.mp3\""},
        CopyCase{"WavLongerFile", Settings(3), Probe("pcm_s16le", "00:02:05.00"),
                 Copy + " -f segment -segment_times 30,60,90,120 -reset_timestamps 1 -y \"/home/u/output/a.b%05d.wav\""},
        CopyCase{"MpgStartsItsPiecesAtZero", Settings(8), Probe("mp2"),
                 Copy + " -f segment -segment_times 30 -reset_timestamps 1 -y -segment_format_options preload=50000"
                        " \"/home/u/output/a.b%05d.mpg\""},
        CopyCase{"ShorterThanAPieceAndASecond", Settings(2), Probe("vorbis", "00:00:30.90"),
                 Copy + " -f segment -segment_time 2147483647 -reset_timestamps 1 -y \"/home/u/output/a.b%05d.ogg\""},
        CopyCase{"AnotherCodecIsConverted", Settings(0), Probe("mp2"), std::nullopt},
        CopyCase{"WmaOfTheOtherVersionIsConverted", Settings(1), Probe("wmav2"), std::nullopt},
        CopyCase{"AacIsConverted", Settings(6), Probe("aac"), std::nullopt},
        // AAC goes into MP4 pieces by copy only from an MP4 file: raw AAC states no length.
        CopyCase{"M4aFromMp4PutsItsIndexFirst", Settings(9), "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'a.m4a':\n" + Probe("aac"),
                 Copy + " -f segment -segment_times 30 -reset_timestamps 1 -y -segment_format_options movflags=+faststart"
                        " \"/home/u/output/a.b%05d.m4a\""},
        CopyCase{"M4aFromRawAacIsConverted", Settings(9), "Input #0, aac, from 'a.aac':\n" + Probe("aac"), std::nullopt},
        CopyCase{"OpusFromOgg", Settings(10), "Input #0, ogg, from 'a.opus':\n" + Probe("opus"),
                 Copy + " -f segment -segment_times 30 -reset_timestamps 1 -y \"/home/u/output/a.b%05d.opus\""},
        CopyCase{"OpusFromMatroskaIsConverted", Settings(10), "Input #0, matroska,webm, from 'a.webm':\n" + Probe("opus"),
                 std::nullopt},
        CopyCase{"FlacIsConverted", Settings(4, "/music/a.flac"), Probe("flac"), std::nullopt},
        CopyCase{"FlacInputToWavIsConverted", Settings(3, "/music/a.FLAC"), Probe("flac"), std::nullopt},
        CopyCase{"WithoutADurationIsConverted", Settings(0), "  Stream #0:0: Audio: mp3, 44100 Hz\n", std::nullopt},
        CopyCase{"NoSoundIsConverted", Settings(0), "  Duration: 00:01:00.04\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
