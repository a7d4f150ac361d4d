// An Ogg Vorbis piece tagged in-process holds what a tag run of the real converter writes,
// byte for byte once the run's stream has the piece's serial number; pieces whose run could
// write anything else are left to it untouched.
#include "engine/cover_art.h"
#include "engine/header_bytes.h"
#include "engine/ogg_page.h"
#include "engine/piece_tags.h"
#include "engine/vorbis_piece_tagging.h"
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

// What the run removes from a stream's tags: an MP4 input's container and track names.
const std::vector<std::string> Removed = {"major_brand", "minor_version", "compatible_brands", "handler_name",
                                          "vendor_id"};

struct TagRow
{
    const char* name;
    std::vector<std::string> input; // how the input is made: its tags and codec
    const char* extension = ".flac";
    PieceTagValues own = {"Song (1/3)", 1, 3};
    bool picture = false; // a cover too large for one page
    bool copied = false;  // cut by stream copy from an Ogg Vorbis input
    bool lastPiece = false;
    // Not cut: the converter's own file, whose last page ends the stream.
    bool whole = false;
};

// The bytes of `ogg` with every page of serial number `serial`, its check sum made anew.
std::string WithSerial(std::string ogg, std::uint32_t serial)
{
    std::size_t at = 0;
    while (const auto page = OggPageAt(ogg, at)) {
        for (std::size_t i = 0; i < 4; ++i)
            ogg[at + 14 + i] = static_cast<char>((serial >> (8 * i)) & 0xFF);
        std::string bytes = ogg.substr(at, page->end - at);
        SealOggPage(bytes);
        ogg.replace(at, bytes.size(), bytes);
        at = page->end;
    }
    return ogg;
}

class VorbisPieceTagging : public PieceTable<TagRow>
{
protected:
    // What a tag run gives `piece`: the metadata file first, the piece's own tags after.
    std::string runTagged(const std::string& piece, const PieceTagValues& own, const std::string& pictureComment)
    {
        const std::string tags = dir / "tags.txt";
        EXPECT_TRUE(test::WriteFile(tags, FfMetadataText(*TagFormatOf(".ogg"), own, pictureComment)));
        std::vector<std::string> arguments{"-v", "error", "-f", "ffmetadata", "-i", tags, "-i", piece,
                                           "-map", "1:a:0", "-map_metadata", "0", "-map_metadata", "1",
                                           "-map_metadata:s:a:0", "0", "-map_metadata:s:a:0", "1:s:a:0",
                                           "-map_chapters", "-1"};
        for (const char* key : ContainerTagKeys)
            arguments.insert(arguments.end(), {"-metadata", std::string(key) + "="});
        for (const std::string& key : Removed)
            arguments.insert(arguments.end(), {"-metadata:s:a:0", key + "="});
        const std::string out = dir / "run.ogg";
        arguments.insert(arguments.end(), {"-c", "copy", "-f", "ogg", "-y", out});
        RunConverter(arguments);
        return test::ReadFile(out);
    }

    std::string pictureComment()
    {
        const std::string path = dir / "cover.png";
        RunConverter({"-v", "error", "-f", "lavfi", "-i", "nullsrc=s=200x200,geq=random(1)*255:128:128", "-frames:v",
                      "1", "-y", path});
        return PictureComment(test::ReadFile(path));
    }

};

TEST_P(VorbisPieceTagging, WritesTheTagRunsBytes)
{
    const TagRow& row = GetParam();
    const std::vector<std::string> options =
        row.copied ? std::vector<std::string>{} : std::vector<std::string>{"-vn", "-ac", "2"};
    std::string piece = dir / "whole.ogg";
    if (row.whole)
        EXPECT_TRUE(test::makeSound(piece, "anoisesrc=d=3:c=pink:a=0.3", row.input));
    else
        piece = segmentedPiece(std::string("in") + row.extension, row.input, row.copied, options, ".ogg", row.lastPiece);
    const std::string picture = row.picture ? pictureComment() : std::string();
    const std::string expected = runTagged(piece, row.own, picture);
    ASSERT_FALSE(expected.empty());
    std::string error;
    const auto own = PieceTagPairs(*TagFormatOf(".ogg"), row.own, picture);
    ASSERT_EQ(TagVorbisPiece(piece, own, Removed, error), OwnTagging::Done) << error;
    EXPECT_FALSE(fs::exists(piece + ".part"));
    const std::string tagged = test::ReadFile(piece);
    ASSERT_GT(tagged.size(), 18u);
    const auto serial = static_cast<std::uint32_t>(LittleEndian(tagged, 14, 4));
    EXPECT_TRUE(tagged == WithSerial(expected, serial)) << "the in-process tags differ from the run's";
}

const std::vector<std::string> Album = {"-metadata", "artist=An Artist", "-metadata", "album=An Album",
                                        "-metadata", "comment=Said once", "-metadata", "TRACKTOTAL=12",
                                        "-metadata", "album_artist=Band"};

INSTANTIATE_TEST_SUITE_P(
    Tags, VorbisPieceTagging,
    testing::Values(
        // The converter's generic names go back to Vorbis names (comment: DESCRIPTION); the
        // piece's count stands over the album's.
        TagRow{"album", Album},
        TagRow{"unicode", {"-metadata", "artist=Ärzte \xF0\x9F\x8E\xB5", "-metadata", "Schlüssel=Wert"}, ".flac",
               {"Chanson é (2/3)", 2, 3}},
        // An MP4 input's container and track names leave, and the places of the tags after
        // them move.
        TagRow{"m4a_input", {"-c:a", "aac", "-metadata", "artist=A", "-metadata", "lyrics=La la"}, ".m4a"},
        // The plan's own values come first and stand over the input's, whatever their case.
        TagRow{"own_over_input", Album, ".flac", {"Chapter", 3, 9, {{"ARTIST", "Reader"}, {"DATE", "2001"}}}},
        // The picture spans header pages, and every audio page after them is numbered anew.
        TagRow{"picture", Album, ".flac", {"Song (1/3)", 1, 3}, true},
        TagRow{"copied", {"-c:a", "libvorbis", "-q:a", "2", "-metadata", "artist=A"}, ".ogg", {"Song (1/3)", 1, 3},
               false, true},
        TagRow{"last_piece", Album, ".flac", {"Song (3/3)", 3, 3}, false, false, true},
        TagRow{"whole", {"-c:a", "libvorbis", "-metadata", "artist=A"}, ".ogg", {}, false, false, false, true}),
    RowName);

struct LeftRow
{
    const char* name;
    const char* extension = ".ogg";
    PieceTags own = {{"title", "Song"}};
    // What becomes of the converter's piece: cut short by so many bytes, or bytes added.
    std::size_t cut = 0;
    std::string added = {};
};

using VorbisLeftToTheRun = PieceTable<LeftRow>;

// What the in-process tags cannot be sure of goes to the run, and the piece is not touched.
TEST_P(VorbisLeftToTheRun, ThePieceStaysAsItWas)
{
    const LeftRow& row = GetParam();
    const std::string piece = dir / (std::string("piece") + row.extension);
    ASSERT_TRUE(test::MakeTone(piece, {2, 440, 44100}, {"-metadata", "artist=A"}));
    std::string bytes = test::ReadFile(piece);
    bytes = bytes.substr(0, bytes.size() - row.cut) + row.added;
    ASSERT_TRUE(test::WriteFile(piece, bytes));
    ExpectLeftToTheRun(piece, [&](std::string& error) { return TagVorbisPiece(piece, row.own, Removed, error); });
}

INSTANTIATE_TEST_SUITE_P(Pieces, VorbisLeftToTheRun,
                         testing::Values(LeftRow{"opus", ".opus"}, LeftRow{"empty_value", ".ogg", {{"title", ""}}},
                                         LeftRow{"cut_short", ".ogg", {{"title", "Song"}}, 100},
                                         LeftRow{"bytes_after", ".ogg", {{"title", "Song"}}, 0, "TAG"}),
                         RowName);

} // namespace
} // namespace brisquel
