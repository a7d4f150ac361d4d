#pragma once

#include "engine/input_tags.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// The tags of the ID3v2 tag (version 2.2, 2.3 or 2.4) that `bytes` start with, read as the
// converter reads them: text frames under its names (TIT2 title, TPE1 artist, TDRC date...),
// TXXX under their description, COMM as comment, v2.3's year, day and time as one date,
// the first of frames that say the same, and an APIC picture kept as KeepPicture says.
// `bytes` hold the whole tag and, where the file has them, the 10 bytes after it. Nothing
// where the converter would read the tag otherwise or make more of it than tags and a
// picture: compressed, encrypted or grouped frames, lyrics, private frames, chapters, a
// genre given by number, strings that do not decode, a second tag right behind it.
std::optional<InputTags> ReadId3v2Tags(std::string_view bytes);

// Those of an MP3 file: its leading ID3v2 tag, as long as no ID3v1 or APE tag at its end
// would add to them.
std::optional<InputTags> ReadMp3InputTags(const std::string& path);

} // namespace brisquel
