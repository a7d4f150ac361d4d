#pragma once

#include "engine/input_tags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// A Vorbis comment block (FLAC's, or an Ogg stream's second packet after its marker) read
// as the converter reads it: keys in their own case but for the four it renames (track,
// disc, album_artist, comment), entries without a key or value left out, a
// METADATA_BLOCK_PICTURE kept as KeepPicture says. Nothing when the block is cut short, a
// key comes twice, or a comment holds chapter marks or a picture it cannot decode.
std::optional<InputTags> ReadVorbisComment(std::string_view block);

// The name the converter writes a tag under in a Vorbis comment: the four it reads renamed
// go back to their own names (track: TRACKNUMBER), whatever their case; the others stay.
std::string VorbisCommentKey(std::string_view key);

// A Vorbis comment block of `vendor` and `tags` (each key=value, in order), without the
// framing bit that an Ogg Vorbis packet ends with.
std::string WriteVorbisComment(std::string_view vendor, const PieceTags& tags);

// A FLAC picture block (the PICTURE metadata block, or a decoded METADATA_BLOCK_PICTURE).
struct FlacPicture
{
    std::uint32_t kind = 0; // 3: the front cover
    std::string_view mime;
    std::string_view data;
};
std::optional<FlacPicture> ReadFlacPicture(std::string_view block);

// Whether the converter makes a picture stream of a picture of this MIME type that a piece
// can carry (JPEG or PNG); pictures of other types are left to the probe.
bool KnownPictureMime(std::string_view mime);

// Takes `picture` as the input's when it has none yet, or this is the first front cover.
void KeepPicture(InputTags& tags, const FlacPicture& picture);

} // namespace brisquel
