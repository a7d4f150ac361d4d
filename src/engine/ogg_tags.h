#pragma once

#include "engine/input_tags.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// The comments of the Vorbis or Opus stream that `head` (a file's first bytes) begins, as
// ReadVorbisComment reads them from its second packet, which may span pages. Nothing for
// another codec, a file that multiplexes streams before that packet is whole, a page whose
// check sum fails, or when `head` ends first (`more` is then set).
std::optional<InputTags> ReadOggTags(std::string_view head, bool& more);

// The same for a file, read as far as the comments reach (at most what a picture of
// MaxCoverBytes needs).
std::optional<InputTags> ReadOggInputTags(const std::string& path);

} // namespace brisquel
