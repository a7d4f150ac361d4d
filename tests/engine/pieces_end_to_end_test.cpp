// The pieces the driver writes through the real converter are files of their own: none is
// shorter than a second unless the whole input is, every one plays without a decoder's
// complaint, and MP3 pieces cut by stream copy state their own length and seek right.
#include "converter_batch.h"
#include "engine/converter_output.h"
#include "engine/input_duration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

class Pieces : public test::ConverterBatch
{
protected:
    void SetUp() override { fs::create_directories(dir / "decoded"); }

    // `source` a generator of the converter, `options` what follows it (rate, channels, encoder).
    std::string makeInput(const std::string& name, const std::string& source, const std::vector<std::string>& options)
    {
        const std::string input = dir / name;
        test::makeSound(input, source, options);
        return input;
    }

    test::Decoding decode(const std::string& path, const std::vector<std::string>& inputOptions = {}) const
    {
        return test::DecodeFile(path, dir / "decoded", inputOptions);
    }

    // Every piece plays cleanly for at least a second; what they play, in order.
    std::vector<double> checkPlayable(const std::vector<std::string>& paths) const
    {
        std::vector<double> seconds;
        for (const std::string& path : paths) {
            const test::Decoding decoding = decode(path);
            EXPECT_EQ(decoding.errors, "") << path;
            EXPECT_GE(decoding.seconds, 1.0) << path;
            seconds.push_back(decoding.seconds);
        }
        return seconds;
    }
};

struct TailRow
{
    std::string name;
    int format;
    bool copy;
    double remainder;
    std::string extension;
    std::vector<std::string> encoding; // of a copy's input, already in the format
};

void PrintTo(const TailRow& row, std::ostream* out) { *out << row.name; }

std::vector<TailRow> TailRows()
{
    struct Format
    {
        const char* name;
        int index;
        std::vector<std::string> copyEncoding; // none: the format is never copied
        bool copies = true;
    };
    const Format formats[] = {
        {"mp3", 0, {}},
        {"wma", 1, {"-acodec", "wmav1"}},
        {"ogg", 2, {}},
        {"wav", 3, {}},
        {"flac", 4, {}, false},
        {"ac3", 5, {}},
        {"aac", 6, {}, false},
        {"amr", 7, {"-ar", "8000", "-ab", "7.4k"}},
        {"mpg", 8, {}},
        {"m4a", 9, {}},
        {"opus", 10, {"-ar", "48000"}},
    };
    std::vector<TailRow> rows;
    for (const Format& format : formats) {
        for (const char* remainder : {"0.003", "0.03", "0.3", "0.99", "1.5"}) {
            for (const bool copy : {false, true}) {
                if (copy && !format.copies)
                    continue;
                std::string name = std::string(format.name) + (copy ? "_copied_" : "_converted_") + remainder;
                std::replace(name.begin(), name.end(), '.', '_');
                rows.push_back({name + "s", format.index, copy, std::stod(remainder), std::string(".") + format.name,
                                format.copyEncoding});
            }
        }
    }
    return rows;
}

class ShortTail : public Pieces, public testing::WithParamInterface<TailRow>
{
};

// Two pieces of 2 s and a remainder: one shorter than a second joins the piece before it.
TEST_P(ShortTail, JoinsThePieceBeforeItAndEveryPiecePlays)
{
    const TailRow& row = GetParam();
    host.format = row.format;
    host.copy = row.copy;
    host.split = "2";
    host.rate = "22050";
    std::vector<std::string> options{"-ar", "32000", "-ac", "1"};
    options.insert(options.end(), row.encoding.begin(), row.encoding.end());
    const std::string input = makeInput(std::string("in") + (row.copy ? row.extension : ".wav"),
                                        test::toneSource({.seconds = 4 + row.remainder}), options);
    runBatch(input);

    const std::vector<std::string> paths = pieces();
    ASSERT_GE(paths.size(), 2u);
    ASSERT_LE(paths.size(), 3u);
    checkPlayable(paths);
}

INSTANTIATE_TEST_SUITE_P(Converter, ShortTail, testing::ValuesIn(TailRows()),
                         [](const auto& info) { return info.param.name; });

// Where the whole input is shorter than a second, its one piece is, and it plays: the
// formats whose tiny pieces no reader could open.
TEST_F(Pieces, AnInputShorterThanASecondIsOnePieceThatPlays)
{
    host.split = "2";
    const std::string input = makeInput("short.wav", test::toneSource({.seconds = 0.4}), {});
    for (const int format : {0, 6}) {
        host.format = format;
        runBatch(input);
        const std::vector<std::string> paths = pieces();
        ASSERT_EQ(paths.size(), 1u);
        const test::Decoding decoding = decode(paths[0]);
        EXPECT_EQ(decoding.errors, "") << paths[0];
        EXPECT_NEAR(decoding.seconds, 0.4, 0.1) << paths[0];
    }
}

double StatedSeconds(const std::string& path)
{
    return ProbedDuration(RunConverter({"-i", path})).value_or(-1);
}

struct Mp3Row
{
    const char* name;
    std::vector<std::string> encoding;
};

void PrintTo(const Mp3Row& row, std::ostream* out) { *out << row.name; }

class CopiedMp3 : public Pieces, public testing::WithParamInterface<Mp3Row>
{
};

// 15 s of noise, nearly silent for the first 6 s, so that a variable bitrate varies: the
// first pieces' frames are small, the last ones' large.
constexpr const char* QuietThenLoud = "anoisesrc=duration=15:color=pink:amplitude=0.5";
constexpr const char* QuietStart = "volume='if(lt(t,6),0.0003,1)':eval=frame";

// Cut every 5 s by stream copy: each piece states the length it plays for, a player that
// seeks by the header's table lands where it meant to, and no piece drops real audio.
TEST_P(CopiedMp3, PiecesStateTheirLengthAndSeekByTheirOwnTable)
{
    host.copy = true;
    host.split = "5";
    std::vector<std::string> options{"-af", QuietStart, "-ar", "44100", "-ac", "2", "-c:a", "libmp3lame"};
    options.insert(options.end(), GetParam().encoding.begin(), GetParam().encoding.end());
    const std::string input = makeInput("noise.mp3", QuietThenLoud, options);
    const double whole = decode(input).seconds;
    runBatch(input);

    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    const std::vector<double> played = checkPlayable(paths);
    double sum = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        sum += played[i];
        EXPECT_NEAR(StatedSeconds(paths[i]), played[i], 0.15);
        const double middle = played[i] / 2;
        const test::Decoding rest = decode(paths[i], {"-fflags", "+fastseek", "-usetoc", "1", "-ss", std::to_string(middle)});
        EXPECT_NEAR(rest.seconds, played[i] - middle, 0.5) << "the seek landed elsewhere";
    }
    // The decoder drops its own delay (529 samples) at the start of every piece after the
    // first; anything more is real audio lost to a delay or padding the header should not claim.
    EXPECT_NEAR(sum, whole - 2 * 529.0 / 44100, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Converter, CopiedMp3,
                         testing::Values(Mp3Row{"Cbr", {"-b:a", "128k"}}, Mp3Row{"VbrV0", {"-q:a", "0"}},
                                         Mp3Row{"VbrV4", {"-q:a", "4"}}, Mp3Row{"Abr", {"-abr", "1", "-b:a", "128k"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShapeRow
{
    const char* name;
    int format;
    bool copy;
    const char* input;
    std::vector<std::string> encoding; // after the source; a quiet start makes a VBR encoder vary
    bool noise = true;                 // pink noise, else a tone
    double frame;                      // the format's frame, in seconds
};

void PrintTo(const ShapeRow& row, std::ostream* out) { *out << row.name; }

class RealShapes : public Pieces, public testing::WithParamInterface<ShapeRow>
{
};

// An input of an odd length, or a variable bitrate with a quiet start, cut every 10 s: each
// piece starts at 0, states what it plays to within a frame, and together they play the input.
TEST_P(RealShapes, PiecesStartAtZeroAndStateWhatTheyPlay)
{
    const ShapeRow& row = GetParam();
    host.format = row.format;
    host.copy = row.copy;
    host.split = "10";
    constexpr double Seconds = 23.4567;
    std::vector<std::string> options{"-ar", "44100"};
    if (row.noise)
        options.insert(options.end(), {"-af", QuietStart});
    options.insert(options.end(), row.encoding.begin(), row.encoding.end());
    const std::string input = makeInput(row.input,
                                        row.noise ? "anoisesrc=duration=" + std::to_string(Seconds) + ":color=pink:amplitude=0.5"
                                                  : test::toneSource({.seconds = Seconds, .sampleRate = 44100}),
                                        options);
    runBatch(input);

    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    const std::vector<double> played = checkPlayable(paths);
    double sum = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const std::string probe = RunConverter({"-i", paths[i]});
        const auto start = probe.find(", start: ");
        ASSERT_NE(start, std::string::npos) << probe;
        EXPECT_NEAR(std::stod(probe.substr(start + 9)), 0, 0.0005) << probe;
        // The input is mono; a conversion makes the setting's stereo.
        EXPECT_EQ(probe.find("stereo") == std::string::npos, row.copy) << probe;
        // The stated length is printed to the hundredth.
        EXPECT_NEAR(StatedSeconds(paths[i]), played[i], row.frame + 0.005);
        // A piece ends at the first frame at or after its cut; the encoder pads the last frame.
        EXPECT_NEAR(played[i], i < 2 ? 10 : Seconds - 20, 2 * row.frame);
        sum += played[i];
    }
    EXPECT_NEAR(sum, Seconds, 3 * row.frame);
}

constexpr double AacFrame = 1024.0 / 44100, OpusFrame = 0.02;

INSTANTIATE_TEST_SUITE_P(
    Converter, RealShapes,
    testing::Values(ShapeRow{"vbr_mp3_to_m4a", 9, false, "vbr.mp3", {"-c:a", "libmp3lame", "-q:a", "4"}, true, AacFrame},
                    ShapeRow{"vbr_mp3_to_opus", 10, false, "vbr.mp3", {"-c:a", "libmp3lame", "-q:a", "4"}, true, OpusFrame},
                    ShapeRow{"odd_wav_to_m4a", 9, false, "odd.wav", {}, false, AacFrame},
                    ShapeRow{"odd_wav_to_opus", 10, false, "odd.wav", {}, false, OpusFrame},
                    ShapeRow{"m4a_copied", 9, true, "noise.m4a", {"-c:a", "aac"}, true, AacFrame},
                    ShapeRow{"opus_copied", 10, true, "noise.opus", {"-ar", "48000", "-c:a", "libopus"}, true, OpusFrame}),
    [](const auto& info) { return std::string(info.param.name); });

// A variable-bitrate MP3 without a length header: the converter guesses its length from the
// bitrate of its quiet start, far too long, and cuts placed by that guess would leave a tail
// of hundredths of a second.
TEST_F(Pieces, AGuessedLengthIsMeasuredBeforeTheCutsArePlaced)
{
    host.split = "4";
    const std::string input =
        makeInput("guessed.mp3", "anoisesrc=duration=12.03:color=pink:amplitude=0.5",
                  {"-af", QuietStart, "-c:a", "libmp3lame", "-q:a", "4", "-write_xing", "0"});
    const std::string probe = RunConverter({"-i", input});
    ASSERT_TRUE(DurationIsEstimate(probe)) << probe;
    ASSERT_GT(ProbedDuration(probe).value_or(0), 14) << "the fixture no longer shows the fault";
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copied" : "converted");
        host.copy = copy;
        runBatch(input);
        const std::vector<std::string> paths = pieces();
        EXPECT_EQ(paths.size(), 3u);
        const std::vector<double> played = checkPlayable(paths);
        for (std::size_t i = 0; copy && i < paths.size(); ++i)
            EXPECT_NEAR(StatedSeconds(paths[i]), played[i], 0.15) << paths[i];
    }
}

} // namespace
} // namespace brisquel
