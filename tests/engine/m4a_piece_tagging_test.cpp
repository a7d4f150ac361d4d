// An M4A piece tagged in-process holds what a tag run of the real converter writes, byte for
// byte; pieces whose run could write anything else are left to it untouched.
#include "engine/m4a_piece_tagging.h"
#include "engine/piece_tags.h"
#include "own_tagging_check.h"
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

class M4aPieceTagging : public PieceTable<TagRow>
{
protected:
    // What a tag run gives `piece`: the metadata file first, the piece's own tags after, the
    // picture as the cover.
    std::string runTagged(const std::string& piece, const PieceTags& own, const std::string& cover)
    {
        std::vector<std::string> arguments = tagRunArguments(*TagFormatOf(".m4a"), piece, own, Removed, cover);
        const std::string out = dir / "run.m4a";
        arguments.insert(arguments.end(), {"-movflags", "+faststart", "-f", "ipod", "-y", out});
        RunConverter(arguments);
        return test::ReadFile(out);
    }
};

TEST_P(M4aPieceTagging, WritesTheTagRunsBytes)
{
    const TagRow& row = GetParam();
    // The conversion's pieces have their index before their media.
    std::vector<std::string> options{"-segment_format_options", "movflags=+faststart"};
    if (!row.copied)
        options.insert(options.end(), {"-vn", "-c:a", "aac", "-b:a", "128k", "-ac", "2"});
    const std::string piece =
        segmentedPiece(std::string("in") + row.extension, row.input, row.copied, options, ".m4a", row.lastPiece);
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
    RowName);

struct LeftRow
{
    const char* name;
    PieceTags own = {{"title", "Song"}};
    std::string picture = {};
    bool indexAfterMedia = false;
};

using M4aLeftToTheRun = PieceTable<LeftRow>;

// What the in-process items cannot be sure of goes to the run, and the piece is not touched.
TEST_P(M4aLeftToTheRun, ThePieceStaysAsItWas)
{
    const LeftRow& row = GetParam();
    const std::string piece = dir / "piece.m4a";
    std::vector<std::string> encoding{"-c:a", "aac", "-metadata", "artist=A"};
    if (!row.indexAfterMedia)
        encoding.insert(encoding.end(), {"-movflags", "+faststart"});
    ASSERT_TRUE(test::MakeTone(piece, {2, 440, 44100}, encoding));
    ExpectLeftToTheRun(piece,
                       [&](std::string& error) { return TagM4aPiece(piece, row.own, Removed, row.picture, error); });
}

INSTANTIATE_TEST_SUITE_P(Pieces, M4aLeftToTheRun,
                         testing::Values(LeftRow{"empty_value", {{"title", ""}}},
                                         LeftRow{"worded_number", {{"disc", "one"}}},
                                         LeftRow{"encoding_tool", {{"encoding_tool", "Mine"}}},
                                         LeftRow{"gif_cover", {{"title", "Song"}}, "GIF89a"},
                                         LeftRow{"index_after_media", {{"title", "Song"}}, "", true}),
                         RowName);

} // namespace
} // namespace brisquel
