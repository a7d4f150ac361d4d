#pragma once

#include "engine/split_plan.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// An input's tags and picture read from its own header without the converter: the keys as
// the converter's probe names them, the values whole (the probe cuts long ones short).
struct InputTags
{
    PieceTags tags;
    std::string picture; // the bytes of its front cover, else its first picture; empty: none
    bool frontCover = false;
    bool inStream = false; // the tags are the audio stream's, not the file's (Ogg)
};

// Those of the file at `path` whose audio is in `codec`, as the converter names it: "flac",
// "mp3" (its ID3v2 tag), "vorbis" or "opus" (in Ogg), "pcm_..." (a WAVE file's INFO list);
// nothing for any other codec. Nothing when the file holds anything these readers do not fully understand
// (another kind of tag, a frame the converter reads otherwise, a damaged block), so that the
// probe has to read them: a tag read here is never one the probe would read differently.
std::optional<InputTags> ReadInputTags(const std::string& path, std::string_view codec);

} // namespace brisquel
