#pragma once

#include "engine/split_plan.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisquel {

// How a piece's track number is written: "3/12" in one tag, or "3" beside a total of 12
// (Vorbis comments, whose readers look for TRACKTOTAL).
enum class TrackStyle { NumberOfCount, NumberAndTotal };

// How a piece carries its picture: none, as a picture stream the converter writes (ID3v2
// APIC, FLAC PICTURE), or as a METADATA_BLOCK_PICTURE comment (Ogg, which the converter's
// muxer cannot give a picture stream).
enum class CoverWay { None, PictureStream, PictureComment };

// A format whose pieces carry tags, and how they are written by stream copy.
struct TagFormat
{
    std::string_view extension;
    std::string_view muxer;
    TrackStyle track;
    CoverWay cover;
    // The format keeps its tags with the audio stream rather than the container (Ogg).
    bool streamTags;
    // Muxer options for every piece, and those for pieces that were encoded, not copied.
    std::string_view options;
    std::string_view encodedOptions;
};

// The formats that hold tags, by extension. WAV, AC3, AAC (ADTS), AMR and MPG pieces hold
// none: their pieces keep what the converter writes.
inline constexpr TagFormat TagFormats[] = {
    // Encoded MP3 pieces have no length header (see the conversion's options); copied ones
    // keep theirs, put right after the tags are written.
    {".mp3", "mp3", TrackStyle::NumberOfCount, CoverWay::PictureStream, false, " -id3v2_version 3", " -write_xing 0"},
    {".wma", "asf", TrackStyle::NumberOfCount, CoverWay::None, false, "", ""},
    {".ogg", "ogg", TrackStyle::NumberAndTotal, CoverWay::PictureComment, true, "", ""},
    {".flac", "flac", TrackStyle::NumberAndTotal, CoverWay::PictureStream, false, "", ""},
    {".m4a", "ipod", TrackStyle::NumberOfCount, CoverWay::PictureStream, false, " -movflags +faststart", ""},
    {".opus", "opus", TrackStyle::NumberAndTotal, CoverWay::PictureComment, true, "", ""},
};

// What the converter reads from an MP4 input's header as tags: they name that container, so
// a piece of another format must not carry them.
inline constexpr const char* ContainerTagKeys[] = {"major_brand", "minor_version", "compatible_brands"};

// The input's count of tracks: a piece numbered k/N in one tag must not keep it beside.
inline constexpr const char* TrackTotalKeys[] = {"TRACKTOTAL", "TOTALTRACKS"};

// The format of an output extension; nothing when it holds no tags.
const TagFormat* TagFormatOf(std::string_view extension);

// What one piece is given beyond the input's tags.
struct PieceTagValues
{
    std::string title;
    int number = 0; // from 1
    int count = 0;
    PieceTags tags = {};
};

// A piece's track number and the count it is one of.
struct PieceNumber
{
    int number = 0; // from 1
    int count = 0;
};

// The number of the piece at `index` of a file's `count` pieces: the one its plan gives (a
// cue sheet's track, so that an album in several files is numbered as one), else its place.
PieceNumber PieceNumberOf(const std::vector<PlannedPiece>& planned, std::size_t index, std::size_t count);

// A piece's title: the plan's, else the input's title (or name) with "(k/N)" when the input
// was cut.
std::string PieceTitle(const std::string& planned, const std::string& inputTitle, int number, int count);

// The tags that give a piece its values, keys and values as they are, in the order written;
// `pictureComment` (may be empty) is the METADATA_BLOCK_PICTURE of a format that takes one.
std::vector<std::pair<std::string, std::string>> PieceTagPairs(const TagFormat& format, const PieceTagValues& values,
                                                               std::string_view pictureComment);

// The converter's metadata file (";FFMETADATA1") that gives a piece its values, each escaped
// so that no text of it is read as anything but a value; `pictureComment` (may be empty) is
// the METADATA_BLOCK_PICTURE of a format that takes one.
std::string FfMetadataText(const TagFormat& format, const PieceTagValues& values, std::string_view pictureComment);

} // namespace brisquel
