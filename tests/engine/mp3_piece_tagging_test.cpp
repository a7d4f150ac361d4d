// An MP3 piece tagged in-process holds what a tag run of the real converter writes, byte for
// byte (a copied piece's length header aside); pieces whose run could write anything else are
// left to it untouched.
#include "engine/mp3_frame.h"
#include "engine/mp3_piece_header.h"
#include "engine/mp3_piece_tagging.h"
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

struct TagRow
{
    const char* name;
    // How the input is made: its tags and container.
    std::vector<std::string> input;
    const char* extension = ".flac";
    PieceTags own = {{"title", "Song (1/2)"}, {"track", "1/2"}};
    Picture picture = Picture::None;
    // Cut by stream copy from an MP3 input, with its length header; one of a constant
    // bitrate has the input's, and its header is the run's too.
    bool copied = false;
    bool constantRate = false;
    // What the run removes: the input's container names, and for a piece numbered k/N the
    // input's count of tracks.
    std::vector<std::string> removed = {"major_brand", "minor_version", "compatible_brands", "TRACKTOTAL", "TOTALTRACKS"};
};

class Mp3PieceTagging : public PieceTable<TagRow>
{
protected:
    // The conversion's first MP3 piece of a 5-second input made with `encoding`, with its
    // options: encoded, the converter's tag and no length header; or `copied`, with the
    // length header the segment writer gives each piece.
    std::string convertedPiece(const std::vector<std::string>& encoding, const char* extension, bool copied)
    {
        input = dir / (std::string("in") + extension);
        EXPECT_TRUE(test::MakeTone(input, {5, 440, 44100}, encoding));
        std::vector<std::string> arguments{"-v", "error", "-i", input};
        if (copied)
            arguments.insert(arguments.end(), {"-map", "0:a:0", "-c", "copy"});
        arguments.insert(arguments.end(), {"-f", "segment", "-segment_time", "3", "-reset_timestamps", "1", "-y",
                                           "-map_metadata", "0", "-id3v2_version", "3"});
        if (!copied)
            arguments.insert(arguments.end(), {"-vn", "-ab", "128k", "-ar", "44100", "-ac", "2",
                                               "-segment_format_options", "write_xing=0"});
        arguments.push_back(dir / "piece%d.mp3");
        RunConverter(arguments);
        return dir / "piece0.mp3";
    }

    // What a tag run gives `piece`: the metadata file first, the piece's own tags after, the
    // `removed` keys dropped, the picture as the front cover.
    std::string runTagged(const std::string& piece, const PieceTags& own, const std::vector<std::string>& removed,
                          const std::string& cover, bool copied)
    {
        std::vector<std::string> arguments = tagRunArguments(*TagFormatOf(".mp3"), piece, own, removed, cover);
        const std::string out = dir / "run.mp3";
        arguments.insert(arguments.end(), {"-id3v2_version", "3"});
        if (!copied)
            arguments.insert(arguments.end(), {"-write_xing", "0"});
        arguments.insert(arguments.end(), {"-f", "mp3", "-y", out});
        RunConverter(arguments);
        if (copied) {
            EXPECT_EQ(FinishMp3Pieces(input, {out}), "");
        }
        return test::ReadFile(out);
    }

    std::string input;
};

// The length header of a copied piece is the conversion's, the run's own where the input's
// bitrate is the piece's; else it may take another bitrate for its frame. Past it, each byte
// is the run's.
std::string WithoutLengthHeader(const std::string& bytes)
{
    const std::size_t tag = Id3v2Length(bytes);
    const auto header = Layer3Header(bytes, tag);
    return header ? bytes.substr(0, tag) + bytes.substr(tag + header->size) : bytes;
}

TEST_P(Mp3PieceTagging, WritesTheTagRunsBytes)
{
    const TagRow& row = GetParam();
    const std::string piece = convertedPiece(row.input, row.extension, row.copied);
    const std::string cover = picture(row.picture);
    const std::string expected = runTagged(piece, row.own, row.removed, cover, row.copied);
    ASSERT_FALSE(expected.empty());
    std::string error;
    const std::string pictureBytes = cover.empty() ? std::string() : test::ReadFile(cover);
    ASSERT_EQ(TagMp3Piece(piece, row.copied, row.own, row.removed, pictureBytes, error), OwnTagging::Done) << error;
    EXPECT_FALSE(fs::exists(piece + ".part"));
    if (!row.copied) {
        EXPECT_TRUE(test::ReadFile(piece) == expected) << "the in-process tag differs from the run's";
        return;
    }
    ASSERT_EQ(FinishMp3Pieces(input, {piece}), "");
    const std::string tagged = test::ReadFile(piece);
    EXPECT_TRUE(FindInfoTag(tagged.substr(Id3v2Length(tagged)))) << "the length header is kept";
    EXPECT_TRUE(WithoutLengthHeader(tagged) == WithoutLengthHeader(expected)) << "the copy differs from the run's";
    if (row.constantRate) {
        EXPECT_TRUE(tagged == expected) << "the length header differs from the run's";
    }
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
        // The album's count of tracks leaves a piece numbered k/N.
        TagRow{"track_total", {"-metadata", "TRACKTOTAL=12", "-metadata", "genre=G"}},
        // An MP4 input's container names leave, and the places of the tags after them move.
        TagRow{"m4a_input", {"-c:a", "aac", "-metadata", "artist=A", "-metadata", "lyrics=La la"}, ".m4a"},
        // The plan's own values come first and stand over the input's, whatever their case.
        TagRow{"own_over_input", Album, ".flac",
               {{"title", "Chapter"}, {"track", "3/9"}, {"ARTIST", "Reader"}, {"date", "2001"}, {"TBPM", "120"}}},
        TagRow{"jpeg_cover", Album, ".flac", {{"title", "Song (1/2)"}, {"track", "1/2"}}, Picture::Jpeg},
        TagRow{"png_cover", {}, ".flac", {{"title", "Song (1/2)"}, {"track", "1/2"}}, Picture::Png},
        TagRow{"copied_constant", {"-c:a", "libmp3lame", "-b:a", "96k", "-metadata", "artist=A"}, ".mp3",
               {{"title", "Song (1/2)"}, {"track", "1/2"}}, Picture::Jpeg, true, true},
        TagRow{"copied_variable", {"-c:a", "libmp3lame", "-q:a", "2", "-metadata", "date=2019-05-03"}, ".mp3",
               {{"title", "Song (1/2)"}, {"track", "1/2"}}, Picture::None, true}),
    RowName);

struct LeftRow
{
    const char* name;
    std::vector<std::string> conversion; // options of a conversion that is not the driver's
    PieceTags own = {{"title", "Song"}};
    bool id3v1 = false;
    bool copied = false;
};

using LeftToTheRun = PieceTable<LeftRow>;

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
    ExpectLeftToTheRun(piece, [&](std::string& error) { return TagMp3Piece(piece, row.copied, row.own, {}, "", error); });
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LeftToTheRun,
    testing::Values(LeftRow{"length_header", {}},
                    LeftRow{"copied_without_length_header", {"-write_xing", "0"}, {{"title", "Song"}}, false, true},
                    LeftRow{"id3v1_at_the_end", {"-write_xing", "0"}, {{"title", "Song"}}, true},
                    LeftRow{"no_encoder_named", {"-write_xing", "0", "-fflags", "+bitexact"}},
                    LeftRow{"empty_value", {"-write_xing", "0"}, {{"title", ""}}},
                    LeftRow{"creation_time", {"-write_xing", "0", "-metadata", "creation_time=2020-01-01T00:00:00Z"}}),
    RowName);

} // namespace
} // namespace brisquel
