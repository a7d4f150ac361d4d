// An encoded MP3 piece tagged in-process holds what a tag run of the real converter writes,
// byte for byte; pieces whose run could write anything else are left to it untouched.
#include "engine/mp3_piece_tagging.h"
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

enum class Picture { None, Jpeg, Png };

struct TagRow
{
    const char* name;
    // How the input is made: its tags and container.
    std::vector<std::string> input;
    const char* extension = ".flac";
    PieceTags own = {{"title", "Song (1/2)"}, {"track", "1/2"}};
    Picture picture = Picture::None;
};

void PrintTo(const TagRow& row, std::ostream* out)
{
    *out << row.name;
}

class Mp3PieceTagging : public testing::TestWithParam<TagRow>
{
protected:
    // The conversion's first MP3 piece of a 5-second input made with `encoding`: its own
    // options, the converter's tag and no length header.
    std::string convertedPiece(const std::vector<std::string>& encoding, const char* extension)
    {
        const std::string input = dir / (std::string("in") + extension);
        EXPECT_TRUE(test::MakeTone(input, {5, 440, 44100}, encoding));
        RunConverter({"-v", "error", "-i", input, "-f", "segment", "-segment_time", "3", "-reset_timestamps", "1", "-y",
                      "-map_metadata", "0", "-id3v2_version", "3", "-vn", "-ab", "128k", "-ar", "44100", "-ac", "2",
                      "-segment_format_options", "write_xing=0", dir / "piece%d.mp3"});
        return dir / "piece0.mp3";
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
    // input's container names dropped, the picture as the front cover.
    std::string runTagged(const std::string& piece, const PieceTags& own, const std::string& cover)
    {
        const std::string tags = dir / "tags.txt";
        PieceTagValues values;
        values.tags = own;
        EXPECT_TRUE(test::WriteFile(tags, FfMetadataText(*TagFormatOf(".mp3"), values, "")));
        std::vector<std::string> arguments{"-v", "error"};
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-i", cover});
        const std::string first = cover.empty() ? "0" : "1", second = cover.empty() ? "1" : "2";
        arguments.insert(arguments.end(), {"-f", "ffmetadata", "-i", tags, "-i", piece, "-map", second + ":a:0",
                                           "-map_metadata", first, "-map_metadata", second, "-map_chapters", "-1",
                                           "-metadata", "major_brand=", "-metadata", "minor_version=", "-metadata",
                                           "compatible_brands="});
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-map", "0:v:0"});
        arguments.insert(arguments.end(), {"-c", "copy"});
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-disposition:v:0", "attached_pic", "-metadata:s:v:0", "comment=Cover (front)"});
        const std::string out = dir / "run.mp3";
        arguments.insert(arguments.end(), {"-id3v2_version", "3", "-write_xing", "0", "-f", "mp3", "-y", out});
        RunConverter(arguments);
        return test::ReadFile(out);
    }

    test::TempDir dir;
};

TEST_P(Mp3PieceTagging, WritesTheTagRunsBytes)
{
    const TagRow& row = GetParam();
    const std::string piece = convertedPiece(row.input, row.extension);
    const std::string cover = picture(row.picture);
    const std::string expected = runTagged(piece, row.own, cover);
    ASSERT_FALSE(expected.empty());
    std::string error;
    const std::string pictureBytes = cover.empty() ? std::string() : test::ReadFile(cover);
    ASSERT_EQ(TagMp3Piece(piece, row.own, pictureBytes, error), OwnTagging::Done) << error;
    EXPECT_TRUE(test::ReadFile(piece) == expected) << "the in-process tag differs from the run's";
    EXPECT_FALSE(fs::exists(piece + ".part"));
}

const std::vector<std::string> Album = {"-metadata", "artist=An Artist", "-metadata", "album=An Album",
                                        "-metadata", "genre=Speech", "-metadata", "comment=Said once"};

INSTANTIATE_TEST_SUITE_P(
    Tags, Mp3PieceTagging,
    testing::Values(
        TagRow{"ascii", Album},
        // Text beyond ASCII goes as UTF-16, beyond the first plane as surrogate pairs.
        TagRow{"unicode", {"-metadata", "artist=Ärzte \xF0\x9F\x8E\xB5", "-metadata", "Schlüssel=Wert"}, ".flac",
               {{"title", "Chanson é (1/2)"}, {"track", "1/2"}}},
        TagRow{"full_date", {"-metadata", "date=2019-05-03"}},
        TagRow{"year", {"-metadata", "date=2019"}},
        TagRow{"worded_date", {"-metadata", "date=May 2019"}},
        // An MP4 input's container names leave, and the places of the tags after them move.
        TagRow{"m4a_input", {"-c:a", "aac", "-metadata", "artist=A", "-metadata", "lyrics=La la"}, ".m4a"},
        // The plan's own values come first and stand over the input's, whatever their case.
        TagRow{"own_over_input", Album, ".flac",
               {{"title", "Chapter"}, {"track", "3/9"}, {"ARTIST", "Reader"}, {"date", "2001"}, {"TBPM", "120"}}},
        TagRow{"jpeg_cover", Album, ".flac", {{"title", "Song (1/2)"}, {"track", "1/2"}}, Picture::Jpeg},
        TagRow{"png_cover", {}, ".flac", {{"title", "Song (1/2)"}, {"track", "1/2"}}, Picture::Png}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeftRow
{
    const char* name;
    std::vector<std::string> conversion; // options of a conversion that is not the driver's
    PieceTags own = {{"title", "Song"}};
    bool id3v1 = false;
};

void PrintTo(const LeftRow& row, std::ostream* out)
{
    *out << row.name;
}

class LeftToTheRun : public testing::TestWithParam<LeftRow>
{
protected:
    test::TempDir dir;
};

// What the in-process tag cannot be sure of goes to the run, and the piece is not touched.
TEST_P(LeftToTheRun, ThePieceStaysAsItWas)
{
    const LeftRow& row = GetParam();
    const std::string piece = dir / "piece.mp3";
    std::vector<std::string> encoding{"-ab", "128k"};
    encoding.insert(encoding.end(), row.conversion.begin(), row.conversion.end());
    ASSERT_TRUE(test::MakeTone(piece, {2, 440, 44100}, encoding));
    if (row.id3v1) {
        std::string bytes = test::ReadFile(piece);
        bytes += "TAG" + std::string(125, '\0');
        ASSERT_TRUE(test::WriteFile(piece, bytes));
    }
    const std::string before = test::ReadFile(piece);
    std::string error;
    EXPECT_EQ(TagMp3Piece(piece, row.own, "", error), OwnTagging::LeftToRun);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(test::ReadFile(piece) == before);
    EXPECT_FALSE(fs::exists(piece + ".part"));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LeftToTheRun,
    testing::Values(LeftRow{"length_header", {}},
                    LeftRow{"id3v1_at_the_end", {"-write_xing", "0"}, {{"title", "Song"}}, true},
                    LeftRow{"no_encoder_named", {"-write_xing", "0", "-fflags", "+bitexact"}},
                    LeftRow{"empty_value", {"-write_xing", "0"}, {{"title", ""}}},
                    LeftRow{"creation_time", {"-write_xing", "0", "-metadata", "creation_time=2020-01-01T00:00:00Z"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
