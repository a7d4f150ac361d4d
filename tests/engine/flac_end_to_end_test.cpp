// FLAC through the driver and the real converter: the converter reads a FLAC input itself,
// with nothing written to the scratch folder, and FLAC pieces come out whole the first time,
// each one the exact samples of its span of the input, with a header that states them.
#include "converter_batch.h"
#include "engine/flac_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

struct FlacInputRow
{
    const char* name;
    int rate;
    int bits; // 16 or 24
    int channels; // 1, 2 or 6
    bool picture;
};

void PrintTo(const FlacInputRow& row, std::ostream* out) { *out << row.name; }

// A sweep in every channel, each at its own pitch, so that no span is like another.
std::string sweep(int channels, double seconds, int rate)
{
    std::string expression;
    for (int c = 0; c < channels; ++c)
        expression += (c ? "|" : "") + std::string("0.4*sin(2*PI*(") + std::to_string(200 + 70 * c) + "+40*t)*t)";
    const char* layout = channels == 1 ? "mono" : channels == 2 ? "stereo" : "5.1";
    return "aevalsrc=" + expression + ":s=" + std::to_string(rate) + ":d=" + std::to_string(seconds) + ":c=" + layout;
}

// The MD5 of a file's decoded samples at `bits`, as FLAC's header states it; `trim`: a span
// of them ("atrim=start_sample=...").
std::string decodedMd5(const std::string& path, int bits, const std::string& trim = {})
{
    std::vector<std::string> arguments{"-v", "error", "-i", path, "-map", "0:a:0"};
    if (!trim.empty())
        arguments.insert(arguments.end(), {"-af", trim});
    arguments.insert(arguments.end(), {"-c:a", bits == 16 ? "pcm_s16le" : "pcm_s24le", "-f", "md5", "-"});
    const std::string out = RunConverter(arguments);
    const std::size_t at = out.find("MD5=");
    return at == std::string::npos ? out : out.substr(at + 4, 32);
}

// The STREAMINFO MD5, as hexadecimal text.
std::string statedMd5(const std::string& path)
{
    const std::string bytes = test::ReadFile(path);
    if (bytes.size() < 42)
        return {};
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 26; i < 42; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

class FlacEnds : public test::ConverterBatch
{
protected:
    std::string makeInput(const FlacInputRow& row, double seconds)
    {
        const std::string input = dir / (std::string(row.name) + ".flac");
        std::vector<std::string> encoding;
        if (row.picture)
            encoding = {"-f", "lavfi", "-i", "testsrc=size=32x32:duration=1", "-frames:v", "1",
                        "-map", "0:a", "-map", "1:v", "-c:v", "png", "-disposition:v", "attached_pic"};
        encoding.insert(encoding.end(), {"-c:a", "flac", "-sample_fmt", row.bits == 16 ? "s16" : "s32"});
        test::makeSound(input, sweep(row.channels, seconds, row.rate), encoding);
        return input;
    }

    // Nothing but the probe and the conversion wrote anything: the scratch folder is empty.
    void expectNoScratch() const
    {
        EXPECT_TRUE(!fs::exists(host.scratch) || fs::is_empty(host.scratch));
    }
};

class FlacInputs : public FlacEnds, public testing::WithParamInterface<FlacInputRow>
{
};

// 7 s cut every 3 s into FLAC: three pieces, each the exact samples of its span of a direct
// decode of the input, its header stating their number and MD5, playing cleanly from 0.
TEST_P(FlacInputs, BecomeFlacPiecesThatAreTheirSpansToTheSample)
{
    const FlacInputRow& row = GetParam();
    const std::string input = makeInput(row, 7);
    const std::string probe = RunConverter({"-i", input});
    ASSERT_NE(probe.find(row.picture ? "(attached pic)" : "Audio: flac"), std::string::npos) << probe;
    host.format = 4;
    host.split = "3";
    runBatch(input);
    expectNoScratch();

    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    const std::uint64_t span = 3ull * static_cast<std::uint64_t>(row.rate);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const std::uint64_t start = i * span;
        const std::uint64_t length = i + 1 < paths.size() ? span : 7ull * row.rate - start;
        std::string trim = "atrim=start_sample=" + std::to_string(start);
        if (i + 1 < paths.size())
            trim += ":end_sample=" + std::to_string(start + length);
        const std::string md5 = decodedMd5(paths[i], row.bits);
        EXPECT_EQ(md5, decodedMd5(input, row.bits, trim)) << "not the input's span";
        EXPECT_EQ(statedMd5(paths[i]), md5);
        ASSERT_TRUE(ReadFlacHeaderFile(paths[i]));
        EXPECT_EQ(ReadFlacHeaderFile(paths[i])->samples, length);
        EXPECT_EQ(RunConverter({"-v", "error", "-i", paths[i], "-f", "null", "-"}), "");
        const std::string described = RunConverter({"-i", paths[i]});
        EXPECT_NE(described.find("start: 0.000000"), std::string::npos) << described;
        EXPECT_NE(described.find(std::to_string(row.rate) + " Hz"), std::string::npos) << described;
    }
}

INSTANTIATE_TEST_SUITE_P(Converter, FlacInputs,
                         testing::Values(FlacInputRow{"Stereo16", 44100, 16, 2, false},
                                         FlacInputRow{"Mono24", 48000, 24, 1, false},
                                         FlacInputRow{"SixChannels24WithPicture", 48000, 24, 6, true},
                                         FlacInputRow{"Mono16WithPicture", 22050, 16, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lossy pieces of a FLAC input with a picture, six channels deep: cut where the input's own
// length says, with nothing decoded beforehand.
TEST_F(FlacEnds, BecomeMp3PiecesWithoutAFirstPass)
{
    const std::string input = makeInput({"six", 48000, 24, 6, true}, 7.5);
    host.split = "3";
    runBatch(input);
    expectNoScratch();
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    const double lengths[] = {3, 3, 1.5};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const test::Decoding decoding = test::DecodeFile(paths[i], dir.path());
        EXPECT_EQ(decoding.errors, "") << paths[i];
        EXPECT_NEAR(decoding.seconds, lengths[i], 0.1) << paths[i];
    }
}

// A FLAC stream written where it could not go back to its header states no length: the
// input is read out once before it is cut, so that no tail under a second is left.
TEST_F(FlacEnds, WithoutAStatedLengthIsMeasuredBeforeItIsCut)
{
    const std::string input = makeInput({"unstated", 44100, 16, 2, false}, 6.5);
    std::string bytes = test::ReadFile(input);
    ASSERT_GT(bytes.size(), 42u);
    // The total's 36 bits and the MD5, as a writer that streams leaves them.
    bytes[21] = static_cast<char>(bytes[21] & 0xf0);
    for (std::size_t i = 22; i < 42; ++i)
        bytes[i] = 0;
    test::WriteFile(input, bytes);
    ASSERT_NE(RunConverter({"-i", input}).find("Duration: N/A"), std::string::npos);

    host.split = "3";
    for (const int format : {0, 4}) {
        SCOPED_TRACE(format);
        host.format = format;
        runBatch(input);
        expectNoScratch();
        const std::vector<std::string> paths = pieces();
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_NEAR(test::DecodeFile(paths[1], dir.path()).seconds, 3.5, 0.1);
    }
}

// An input cut off after a third of its bytes still promises 20 s: the FLAC pieces that the
// audio never reached are no pieces, and the file is reported as read short.
TEST_F(FlacEnds, PiecesBeyondACutOffInputAreNotKept)
{
    const std::string whole = makeInput({"whole", 44100, 16, 2, false}, 20);
    const std::string bytes = test::ReadFile(whole);
    const std::string input = dir / "clipped.flac";
    test::WriteFile(input, bytes.substr(0, bytes.size() / 3));
    host.format = 4;
    host.split = "3";
    host.queue = {input};
    driver.StartConversion();
    driver.onStartTimerTick();
    EXPECT_EQ(host.caption, "Done, 1 with warnings.");
    const std::vector<std::string> paths = pieces();
    ASSERT_GE(paths.size(), 2u);
    ASSERT_LE(paths.size(), 3u);
    for (const std::string& path : paths)
        EXPECT_GT(ReadFlacHeaderFile(path).value_or(FlacHeader{}).samples, 0u) << path;
}

} // namespace
} // namespace brisquel
