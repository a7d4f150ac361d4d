// Pieces as players list them, through the driver and the real converter: one per chapter
// mark, each titled by its chapter; and on every piece of every format that holds them, the
// input's tags, its own title and track k/N, and the input's picture.
#include "converter_batch.h"
#include "engine/probed_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

// Titles the metadata file and the converter's options must pass through untouched.
const std::vector<std::string> ChapterTitles = {"Ein Anfang = ü", "-map 0; #2", "Drei\\vier"};
const std::vector<double> ChapterStarts = {0, 4.25, 9.5};
constexpr double InputSeconds = 15;

// The metadata file's escapes, as the test writes its own.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += std::string(c == '=' || c == ';' || c == '#' || c == '\\' ? "\\" : "") + c;
    return escaped;
}

class PieceTags : public test::ConverterBatch
{
protected:
    // A 15-second tone with the book's tags, `chapters` marks and, when `picture`, a cover.
    std::string makeInput(const std::string& name, const std::vector<std::string>& codec, bool chapters, bool picture)
    {
        std::string text = ";FFMETADATA1\ntitle=The Book\nartist=An Author\nalbum=Collected\ndate=2021\ngenre=Speech\n";
        for (std::size_t i = 0; chapters && i < ChapterStarts.size(); ++i) {
            const double end = i + 1 < ChapterStarts.size() ? ChapterStarts[i + 1] : InputSeconds;
            text += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + std::to_string(static_cast<int>(ChapterStarts[i] * 1000))
                + "\nEND=" + std::to_string(static_cast<int>(end * 1000)) + "\ntitle=" + Escaped(ChapterTitles[i]) + "\n";
        }
        const std::string meta = dir / (name + ".txt");
        EXPECT_TRUE(test::WriteFile(meta, text));
        const std::string input = dir / name;
        std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", test::toneSource({InputSeconds, 440, 44100}),
                                           "-i", meta};
        if (picture)
            arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "color=blue:s=32x32:d=1"});
        arguments.insert(arguments.end(), {"-map", "0:a", "-map_metadata", "1", "-map_chapters", chapters ? "1" : "-1"});
        if (picture)
            arguments.insert(arguments.end(), {"-map", "2:v", "-frames:v", "1", "-c:v", "mjpeg", "-disposition:v", "attached_pic"});
        arguments.insert(arguments.end(), codec.begin(), codec.end());
        arguments.insert(arguments.end(), {"-y", input});
        RunConverter(arguments);
        EXPECT_TRUE(fs::exists(input)) << input;
        return input;
    }

    std::string decoded() const
    {
        fs::create_directories(dir / "decoded");
        return dir / "decoded";
    }

    static ProbedInput probe(const std::string& path) { return ReadProbedInput(RunConverter({"-hide_banner", "-i", path})); }
};

struct ChapterRow
{
    const char* name;
    std::vector<std::string> codec;
};

void PrintTo(const ChapterRow& row, std::ostream* out)
{
    *out << row.name;
}

class ChapterSplit : public PieceTags, public testing::WithParamInterface<ChapterRow>
{
};

// Each chapter is a piece that starts at its mark and carries the chapter's title exactly.
// FLAC pieces are cut to the sample, so their lengths place every start.
TEST_P(ChapterSplit, OnePiecePerMarkTitledByItsChapter)
{
    const std::string input = makeInput(GetParam().name, GetParam().codec, true, false);
    host.splitMode_.kind = SplitKind::Chapters;
    host.format = 4;
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), ChapterTitles.size());
    double total = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const double end = i + 1 < ChapterStarts.size() ? ChapterStarts[i + 1] : InputSeconds;
        const double seconds = test::DecodeFile(paths[i], decoded()).seconds;
        EXPECT_NEAR(seconds, end - ChapterStarts[i], 0.001) << paths[i];
        total += seconds;
        const ProbedInput piece = probe(paths[i]);
        EXPECT_EQ(TagValue(piece.tags, "title"), ChapterTitles[i]);
        EXPECT_EQ(TagValue(piece.tags, "track"), std::to_string(i + 1));
        EXPECT_EQ(TagValue(piece.tags, "TRACKTOTAL"), "3");
        EXPECT_EQ(TagValue(piece.tags, "artist"), "An Author");
        // An M4B's brand names its own container, not the piece's.
        EXPECT_EQ(TagValue(piece.tags, "major_brand"), "");
    }
    EXPECT_NEAR(total, InputSeconds, 0.001);
    ASSERT_EQ(driver.outcome().files.size(), 1u);
    EXPECT_EQ(driver.outcome().files[0].note, "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ChapterSplit,
                         testing::Values(ChapterRow{"book.m4b", {"-c:a", "aac"}},
                                         ChapterRow{"book.mka", {"-c:a", "flac"}},
                                         ChapterRow{"book.mp3", {"-c:a", "libmp3lame", "-id3v2_version", "3"}}),
                         [](const auto& info) { return std::string(info.param.name).substr(5); });

TEST_F(PieceTags, AnInputWithoutChapterMarksIsCutByTheClockAndTheReportSaysSo)
{
    const std::string input = makeInput("plain.mp3", {"-c:a", "libmp3lame"}, false, false);
    host.splitMode_.kind = SplitKind::Chapters;
    host.split = "6";
    runBatch(input);
    ASSERT_EQ(pieces().size(), 3u);
    EXPECT_NE(driver.outcome().files[0].note.find("no chapter marks"), std::string::npos);
    EXPECT_EQ(TagValue(probe(pieces()[2]).tags, "title"), "The Book (3/3)");
}

struct FormatRow
{
    const char* name;
    int format;
    bool copy = false;
    bool tags = true;
    bool picture = true;
    bool totalApart = false; // the track's total in a TRACKTOTAL of its own
};

void PrintTo(const FormatRow& row, std::ostream* out)
{
    *out << row.name;
}

class FormatTags : public PieceTags, public testing::WithParamInterface<FormatRow>
{
};

// Which formats carry what, read back by the converter's probe on each piece of a clock split.
TEST_P(FormatTags, EveryPieceCarriesWhatItsFormatHolds)
{
    const FormatRow& row = GetParam();
    const std::string input = makeInput("album.mp3", {"-c:a", "libmp3lame", "-id3v2_version", "3"}, false, true);
    host.format = row.format;
    host.copy = row.copy;
    host.split = "6";
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ProbedInput piece = probe(paths[i]);
        const std::string k = std::to_string(i + 1);
        // A format without tags of its own may keep what the converter copies: no piece's own.
        if (row.tags) {
            EXPECT_EQ(TagValue(piece.tags, "title"), "The Book (" + k + "/3)") << paths[i];
        } else {
            EXPECT_EQ(TagValue(piece.tags, "title").find('/'), std::string::npos) << paths[i];
        }
        EXPECT_EQ(TagValue(piece.tags, "track"), !row.tags ? "" : row.totalApart ? k : k + "/3") << paths[i];
        EXPECT_EQ(TagValue(piece.tags, "TRACKTOTAL"), row.totalApart ? "3" : "") << paths[i];
        if (row.tags) {
            EXPECT_EQ(TagValue(piece.tags, "album"), "Collected") << paths[i];
        }
        EXPECT_EQ(piece.pictureStream.has_value(), row.picture) << paths[i];
        EXPECT_EQ(test::DecodeFile(paths[i], decoded()).errors, "") << paths[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTags,
                         testing::Values(FormatRow{"mp3", 0}, FormatRow{"mp3_copied", 0, true},
                                         FormatRow{"wma", 1, false, true, false},
                                         FormatRow{"ogg", 2, false, true, true, true},
                                         FormatRow{"flac", 4, false, true, true, true},
                                         FormatRow{"wav", 3, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture beside the input goes on the pieces of an input without one of its own.
TEST_F(PieceTags, ACoverBesideTheInputGoesOnEveryPiece)
{
    const std::string input = makeInput("song.ogg", {"-c:a", "libvorbis"}, false, false);
    RunConverter({"-v", "error", "-f", "lavfi", "-i", "color=red:s=16x16:d=1", "-frames:v", "1", "-y", dir / "Folder.jpg"});
    host.format = 2;
    host.split = "6";
    runBatch(input);
    ASSERT_EQ(pieces().size(), 3u);
    for (const std::string& path : pieces())
        EXPECT_TRUE(probe(path).pictureStream) << path;
}

} // namespace
} // namespace brisquel
