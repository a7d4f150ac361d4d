// An M4A piece tagged in-process holds what a tag run of the real converter writes, byte for
// byte; pieces whose run could write anything else are left to it untouched.
#include "engine/m4a_piece_tagging.h"
#include "engine/piece_tags.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

// What the run removes from a piece numbered k/N: the input's count of tracks.
const std::vector<std::string> Removed = {"TRACKTOTAL", "TOTALTRACKS"};

enum class Picture { None, Jpeg, Png };

struct TagRow
{
    const char* name;
    std::vector<std::string> input; // how the input is made: its tags and codec
    const char* extension = ".flac";
    PieceTags own = {{"title", "Song (1/3)"}, {"track", "1/3"}};
    Picture picture = Picture::None;
    bool copied = false; // cut by stream copy from an M4A input
    bool lastPiece = false;
};

void PrintTo(const TagRow& row, std::ostream* out)
{
    *out << row.name;
}

class M4aPieceTagging : public testing::TestWithParam<TagRow>
{
protected:
    // A piece of the conversion of a 10-second input made with `encoding`, cut in three, its
    // index before its media.
    std::string convertedPiece(const TagRow& row)
    {
        const std::string input = dir / (std::string("in") + row.extension);
        EXPECT_TRUE(test::makeSound(input, "anoisesrc=d=10:c=pink:r=44100:a=0.3", row.input));
        std::vector<std::string> arguments{"-v", "error", "-i", input};
        if (row.copied)
            arguments.insert(arguments.end(), {"-map", "0:a:0", "-c", "copy"});
        else
            arguments.insert(arguments.end(), {"-vn", "-c:a", "aac", "-b:a", "128k", "-ac", "2"});
        arguments.insert(arguments.end(), {"-f", "segment", "-segment_time", "4", "-reset_timestamps", "1",
                                           "-segment_format_options", "movflags=+faststart", "-y",
                                           dir / "piece%d.m4a"});
        RunConverter(arguments);
        return dir / (row.lastPiece ? "piece2.m4a" : "piece0.m4a");
    }

    std::string picture(Picture kind) const
    {
        if (kind == Picture::None)
            return {};
        const std::string path = dir / (kind == Picture::Jpeg ? "cover.jpg" : "cover.png");
        RunConverter({"-v", "error", "-f", "lavfi", "-i", "color=blue:s=24x16:d=1", "-frames:v", "1", "-y", path});
        return path;
    }

    // What a tag run gives `piece`: the metadata file first, the piece's own tags after, the
    // picture as the cover.
    std::string runTagged(const std::string& piece, const PieceTags& own, const std::string& cover)
    {
        const std::string tags = dir / "tags.txt";
        PieceTagValues values;
        values.tags = own;
        EXPECT_TRUE(test::WriteFile(tags, FfMetadataText(*TagFormatOf(".m4a"), values, "")));
        std::vector<std::string> arguments{"-v", "error"};
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-i", cover});
        const std::string first = cover.empty() ? "0" : "1", second = cover.empty() ? "1" : "2";
        arguments.insert(arguments.end(), {"-f", "ffmetadata", "-i", tags, "-i", piece, "-map", second + ":a:0",
                                           "-map_metadata", first, "-map_metadata", second, "-map_chapters", "-1"});
        for (const std::string& key : Removed)
            arguments.insert(arguments.end(), {"-metadata", key + "="});
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-map", "0:v:0"});
        arguments.insert(arguments.end(), {"-c", "copy"});
        if (!cover.empty())
            arguments.insert(arguments.end(),
                             {"-disposition:v:0", "attached_pic", "-metadata:s:v:0", "comment=Cover (front)"});
        const std::string out = dir / "run.m4a";
        arguments.insert(arguments.end(), {"-movflags", "+faststart", "-f", "ipod", "-y", out});
        RunConverter(arguments);
        return test::ReadFile(out);
    }

    test::TempDir dir;
};

TEST_P(M4aPieceTagging, WritesTheTagRunsBytes)
{
    const TagRow& row = GetParam();
    const std::string piece = convertedPiece(row);
    const std::string cover = picture(row.picture);
    const std::string expected = runTagged(piece, row.own, cover);
    ASSERT_FALSE(expected.empty());
    std::string error;
    const std::string pictureBytes = cover.empty() ? std::string() : test::ReadFile(cover);
    ASSERT_EQ(TagM4aPiece(piece, row.own, Removed, pictureBytes, error), OwnTagging::Done) << error;
    EXPECT_FALSE(fs::exists(piece + ".part"));
    EXPECT_TRUE(test::ReadFile(piece) == expected) << "the in-process items differ from the run's";
}

const std::vector<std::string> Album = {
    "-metadata", "artist=An Artist", "-metadata", "album=An Album", "-metadata", "album_artist=Band",
    "-metadata", "composer=Writer", "-metadata", "genre=Speech",   "-metadata", "comment=Said once",
    "-metadata", "date=2019-05-03", "-metadata", "lyrics=La la",   "-metadata", "TRACKTOTAL=12",
    "-metadata", "copyright=(c)",   "-metadata", "MOOD=calm"};
// Items of numbers: one byte, four bytes, a count, a tempo.
const std::vector<std::string> Numbers = {"-metadata", "compilation=1", "-metadata", "season_number=3",
                                          "-metadata", "disc=1/2",      "-metadata", "tmpo=120",
                                          "-metadata", "media_type=2"};

INSTANTIATE_TEST_SUITE_P(
    Tags, M4aPieceTagging,
    testing::Values(
        TagRow{"album", Album},
        TagRow{"unicode", {"-metadata", "artist=Ärzte \xF0\x9F\x8E\xB5", "-metadata", "album=Schlüssel"}, ".flac",
               {{"title", "Chanson é (2/3)"}, {"track", "2/3"}}},
        TagRow{"numbers", Numbers},
        // The plan's own values stand over the input's, whatever their case; a number over 255
        // keeps its low byte, as the writer keeps it.
        TagRow{"own_over_input", Numbers, ".flac",
               {{"title", "Chapter"}, {"track", "3/9"}, {"ARTIST", "Reader"}, {"Disc", "2"}, {"tmpo", "0"},
                {"compilation", "0"}, {"season_number", "300"}, {"grouping", "G"}}},
        TagRow{"jpeg_cover", Album, ".flac", {{"title", "Song (1/3)"}, {"track", "1/3"}}, Picture::Jpeg},
        TagRow{"png_cover", {}, ".flac", {{"title", "Song (1/3)"}, {"track", "1/3"}}, Picture::Png},
        TagRow{"copied", {"-c:a", "aac", "-metadata", "artist=A", "-metadata", "genre=G"}, ".m4a",
               {{"title", "Song (1/3)"}, {"track", "1/3"}}, Picture::None, true},
        TagRow{"last_piece", Album, ".flac", {{"title", "Song (3/3)"}, {"track", "3/3"}}, Picture::None, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeftRow
{
    const char* name;
    PieceTags own = {{"title", "Song"}};
    std::string picture = {};
    bool indexAfterMedia = false;
};

void PrintTo(const LeftRow& row, std::ostream* out)
{
    *out << row.name;
}

class M4aLeftToTheRun : public testing::TestWithParam<LeftRow>
{
protected:
    test::TempDir dir;
};

// What the in-process items cannot be sure of goes to the run, and the piece is not touched.
TEST_P(M4aLeftToTheRun, ThePieceStaysAsItWas)
{
    const LeftRow& row = GetParam();
    const std::string piece = dir / "piece.m4a";
    std::vector<std::string> encoding{"-c:a", "aac", "-metadata", "artist=A"};
    if (!row.indexAfterMedia)
        encoding.insert(encoding.end(), {"-movflags", "+faststart"});
    ASSERT_TRUE(test::MakeTone(piece, {2, 440, 44100}, encoding));
    const std::string before = test::ReadFile(piece);
    std::string error;
    EXPECT_EQ(TagM4aPiece(piece, row.own, Removed, row.picture, error), OwnTagging::LeftToRun);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(test::ReadFile(piece) == before);
    EXPECT_FALSE(fs::exists(piece + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Pieces, M4aLeftToTheRun,
                         testing::Values(LeftRow{"empty_value", {{"title", ""}}},
                                         LeftRow{"worded_number", {{"disc", "one"}}},
                                         LeftRow{"encoding_tool", {{"encoding_tool", "Mine"}}},
                                         LeftRow{"gif_cover", {{"title", "Song"}}, "GIF89a"},
                                         LeftRow{"index_after_media", {{"title", "Song"}}, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
