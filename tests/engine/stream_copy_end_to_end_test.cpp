// Splitting without re-encoding through the driver and the real converter: for every format
// the option covers, a file already in it is cut into pieces that each start at 0, state
// their true length and play, with no tail shorter than a second; a file in another format
// is converted as before.
#include "converter_batch.h"
#include "engine/converter_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

// 8.4 s in pieces of 4 s: a plain segment split would leave a last piece of 0.4 s.
constexpr test::Tone SourceTone{.seconds = 8.4};
constexpr int SplitSeconds = 4;

struct Piece
{
    double stated = -1;  // the Duration: of its header
    double start = 0;    // its first timestamp
    double decoded = -1; // how long it plays, by decoding it all
    std::string stream;  // its audio stream line
    std::string tags;
};

Piece Describe(const std::string& path)
{
    Piece piece;
    const std::string probe = RunConverter({"-i", path});
    piece.stated = ProbedDuration(probe).value_or(-1);
    if (const auto at = probe.find(", start: "); at != std::string::npos)
        piece.start = std::stod(probe.substr(at + 9));
    if (const auto at = probe.find("Audio: "); at != std::string::npos)
        piece.stream = probe.substr(at, probe.find('\n', at) - at);
    piece.tags = probe.substr(0, probe.find("Duration: "));
    const std::string decoding = RunConverter({"-i", path, "-f", "null", "-"});
    if (const auto at = decoding.rfind(TimeMarker); at != std::string::npos)
        piece.decoded = ReadTimeSeconds(ScanMarker(decoding.substr(at), TimeMarker).collected).value_or(-1);
    return piece;
}

struct CopyRow
{
    const char* name;
    int format;
    const char* extension;
    std::vector<std::string> encoding; // how the input is made: already in the format
    const char* kept = "32000 Hz, mono"; // what a copy keeps and a conversion would change
};

void PrintTo(const CopyRow& row, std::ostream* out) { *out << row.name; }

class StreamCopy : public test::ConverterBatch, public testing::WithParamInterface<CopyRow>
{
protected:
    void SetUp() override
    {
        host.split = std::to_string(SplitSeconds);
        // A conversion would resample to these; a copy keeps the input's 32000 Hz mono.
        host.bitrate = "320";
        host.rate = "22050";
        host.channel = 0;
        host.copy = true;
    }

    std::string makeInput(const CopyRow& row)
    {
        const std::string input = dir / (std::string("tone") + row.extension);
        std::vector<std::string> encoding{"-ar", "32000", "-ac", "1"};
        encoding.insert(encoding.end(), row.encoding.begin(), row.encoding.end());
        encoding.insert(encoding.end(), {"-metadata", "title=Copy Tone"});
        test::MakeTone(input, SourceTone, encoding);
        return input;
    }
};

TEST_P(StreamCopy, PiecesStartAtZeroStateTheirLengthAndPlay)
{
    const CopyRow& row = GetParam();
    host.format = row.format;
    const std::string input = makeInput(row);
    const std::string before = test::ReadFile(input);
    runBatch(input);

    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 2u) << "the 0.4 s tail joins the piece before it";
    const double expected[] = {4.0, 4.4};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const Piece piece = Describe(paths[i]);
        EXPECT_NEAR(piece.start, 0, 0.1);
        EXPECT_NEAR(piece.decoded, expected[i], 0.15) << "it plays";
        EXPECT_NEAR(piece.stated, piece.decoded, 0.15);
        EXPECT_NE(piece.stream.find(row.kept), std::string::npos) << piece.stream << ": not copied";
        if (row.format == 0) {
            EXPECT_NE(piece.tags.find("Copy Tone"), std::string::npos) << piece.tags;
        }
    }
    EXPECT_EQ(test::ReadFile(input), before);
}

INSTANTIATE_TEST_SUITE_P(
    Converter, StreamCopy,
    testing::Values(CopyRow{"mp3", 0, ".mp3", {}}, CopyRow{"wma", 1, ".wma", {"-acodec", "wmav1"}},
                    CopyRow{"ogg", 2, ".ogg", {}}, CopyRow{"wav", 3, ".wav", {}}, CopyRow{"ac3", 5, ".ac3", {}},
                    // The AMR encoder takes 8000 Hz alone, which its conversion asks for too.
                    CopyRow{"mpg", 8, ".mpg", {}}, CopyRow{"m4a", 9, ".m4a", {}},
                    // Opus takes 48000 Hz alone, as its conversion does: the copy keeps the stereo.
                    CopyRow{"opus", 10, ".opus", {"-ar", "48000", "-ac", "2"}, "48000 Hz, stereo"}),
    [](const auto& info) { return std::string(info.param.name); });

// AMR is 8000 Hz mono whichever way it goes, so the copy shows in the pieces' timing alone:
// a conversion would cut the tail off as a piece of its own.
TEST_F(StreamCopy, AmrPiecesKeepNoShortTail)
{
    host.format = 7;
    const std::string input = makeInput({"amr", 7, ".amr", {"-ar", "8000", "-ab", "7.4k"}});
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 2u);
    for (const std::string& path : paths) {
        const Piece piece = Describe(path);
        EXPECT_NEAR(piece.start, 0, 0.1) << path;
        EXPECT_NEAR(piece.stated, piece.decoded, 0.15) << path;
        EXPECT_GT(piece.decoded, 3.9) << path;
    }
}

TEST_F(StreamCopy, AFileInAnotherFormatIsConvertedAsBefore)
{
    host.format = 0;
    const std::string input = makeInput({"wav", 3, ".wav", {}});
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(Describe(paths[0]).stream.find("mp3, 22050 Hz, mono"), std::string::npos) << Describe(paths[0]).stream;
}

} // namespace
} // namespace brisquel
