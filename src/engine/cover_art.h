#pragma once

#include "engine/input_tags.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// A picture larger than this is not put on every piece.
inline constexpr std::size_t MaxCoverBytes = 16 * 1024 * 1024;

// "image/jpeg" or "image/png" by the picture's first bytes; empty for anything else.
std::string PictureMime(std::string_view head);

// cover.jpg, folder.jpg or front.jpg (in that order, any case) beside `input`, when it is a
// regular file that holds a JPEG or PNG picture no larger than MaxCoverBytes.
std::optional<std::string> CoverBeside(const std::string& input);

// The whole picture of a file that passes the checks of CoverBeside; nothing otherwise.
std::optional<std::string> ReadPicture(const std::string& path);

// A Vorbis comment's METADATA_BLOCK_PICTURE value for a front cover: the FLAC picture block,
// with the picture's size read from its header, in base64. Empty for a picture of no known
// kind.
std::string PictureComment(std::string_view picture);

// What a FLAC file's own metadata blocks hold, read as ReadInputTags says; nothing when the
// file is no FLAC file or holds what the readers leave to the probe.
std::optional<InputTags> ReadFlacInputTags(const std::string& path);

} // namespace brisquel
