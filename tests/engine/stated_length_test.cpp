// Lengths read from the inputs' own headers against the real converter's probe of the same
// files: where a header is read, it states what the probe would; where it cannot be read
// whole, it is left to the probe.
#include "engine/converter_output.h"
#include "engine/stated_length.h"
#include "engine/written_audio.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brisquel {
namespace {

struct HeaderRow
{
    const char* name;
    const char* extension;
    int rate;
    std::vector<std::string> encoding;
    bool read; // whether the header states the length
    const char* codec = "";
    double dropped = 0; // seconds the probe's duration counts and the decoder drops
};

void PrintTo(const HeaderRow& row, std::ostream* out) { *out << row.name; }

class StatedLengths : public testing::TestWithParam<HeaderRow>
{
protected:
    test::TempDir dir;
};

TEST_P(StatedLengths, AgreeWithTheProbe)
{
    const HeaderRow& row = GetParam();
    const std::string path = dir / (std::string("in.") + row.extension);
    ASSERT_TRUE(test::MakeTone(path, {7.3, 440, row.rate}, row.encoding));
    const std::string probe = test::RunConverter({"-i", path});
    const std::optional<StatedLength> stated = ReadStatedLength(path);
    ASSERT_EQ(stated.has_value(), row.read) << probe;
    if (!stated)
        return;
    ASSERT_TRUE(ProbedDuration(probe)) << probe;
    // The probe states hundredths.
    EXPECT_NEAR(stated->seconds + row.dropped, *ProbedDuration(probe), 0.0051) << probe;
    // What plays is what was made, to within a sample at 8000 Hz; an MP3's header counts the
    // encoder's delay and padding, as the probe does.
    if (stated->codec != "mp3") {
        EXPECT_NEAR(stated->seconds, test::DecodeFile(path, dir.path()).seconds, 1.0 / 8000 + 1e-9) << probe;
    }
    EXPECT_EQ(stated->codec, row.codec);
    EXPECT_EQ(stated->codec, AudioCodec(probe));
    const StreamFacts probed = ProbedStream(probe);
    EXPECT_EQ(stated->stream.rate, probed.rate);
    EXPECT_EQ(stated->stream.channels, probed.channels);
}

INSTANTIATE_TEST_SUITE_P(
    Converter, StatedLengths,
    testing::Values(
        HeaderRow{"Wav16Stereo", "wav", 44100, {"-ac", "2"}, true, "pcm_s16le"},
        HeaderRow{"Wav24MonoWithTags", "wav", 48000, {"-c:a", "pcm_s24le", "-metadata", "title=x"}, true, "pcm_s24le"},
        HeaderRow{"WavFloatSixChannels", "wav", 48000, {"-ac", "6", "-c:a", "pcm_f32le"}, true, "pcm_f32le"},
        HeaderRow{"Rf64", "wav", 22050, {"-c:a", "pcm_u8", "-rf64", "always"}, true, "pcm_u8"},
        HeaderRow{"WavAdpcm", "wav", 22050, {"-c:a", "adpcm_ms"}, false},
        HeaderRow{"Mp3ConstantWithTag", "mp3", 44100, {"-ac", "2", "-b:a", "128k", "-metadata", "title=x"}, true, "mp3"},
        HeaderRow{"Mp3Variable", "mp3", 48000, {"-q:a", "4"}, true, "mp3"},
        HeaderRow{"Mp3HalfRateMono", "mp3", 22050, {"-b:a", "32k"}, true, "mp3"},
        HeaderRow{"Mp3WithoutLengthHeader", "mp3", 44100, {"-write_xing", "0"}, false},
        HeaderRow{"VorbisStereo", "ogg", 44100, {"-ac", "2", "-c:a", "libvorbis"}, true, "vorbis"},
        HeaderRow{"VorbisMonoLow", "ogg", 22050, {"-c:a", "libvorbis", "-q:a", "0"}, true, "vorbis"},
        // The encoder's pre-skip of 312 samples, which the probe counts.
        HeaderRow{"OpusInOgg", "ogg", 48000, {"-c:a", "libopus"}, true, "opus", 312.0 / 48000},
        HeaderRow{"OpusSixChannels", "opus", 48000, {"-ac", "6", "-c:a", "libopus"}, true, "opus", 312.0 / 48000},
        HeaderRow{"Flac", "flac", 44100, {}, true, "flac"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files whose header no longer tells the truth of their end go to the probe.
TEST(StatedLength, IsNotReadFromAFileCutShortOrAStreamedWav)
{
    test::TempDir dir;
    const std::string ogg = dir / "in.ogg";
    ASSERT_TRUE(test::MakeTone(ogg, {3, 440, 22050}, {"-c:a", "libvorbis"}));
    ASSERT_TRUE(ReadStatedLength(ogg));
    std::filesystem::resize_file(ogg, std::filesystem::file_size(ogg) - 5);
    EXPECT_FALSE(ReadStatedLength(ogg));

    const std::string wav = dir / "in.wav";
    ASSERT_TRUE(test::MakeTone(wav, {3, 440, 8000}));
    std::string bytes = test::ReadFile(wav);
    const std::size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    ASSERT_TRUE(ReadStatedLength(wav));
    test::WriteFile(wav, bytes.replace(data + 4, 4, std::string(4, '\xff')));
    EXPECT_FALSE(ReadStatedLength(wav));
    std::filesystem::resize_file(wav, data + 100);
    test::WriteFile(wav, test::ReadFile(wav).replace(data + 4, 4, std::string("\x00\x00\x01\x00", 4)));
    EXPECT_FALSE(ReadStatedLength(wav)) << "data past the file's end";

    const std::string mp3 = dir / "in.mp3";
    ASSERT_TRUE(test::MakeTone(mp3, {3, 440, 44100}));
    ASSERT_TRUE(ReadStatedLength(mp3));
    // Twice as long as its header's byte count: taken for two files joined.
    test::WriteFile(mp3, test::ReadFile(mp3) + test::ReadFile(mp3));
    EXPECT_FALSE(ReadStatedLength(mp3));
}

} // namespace
} // namespace brisquel
