#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// What an Ogg Vorbis or Opus file's first and last pages state.
struct OggLength
{
    std::string codec; // "vorbis" or "opus", as the converter names it
    int rate = 0;      // Hz, never 0; Opus always decodes at 48000
    int channels = 0;
    // Per channel, never 0: the last page's granule position, less an Opus stream's pre-skip,
    // which its decoder drops.
    std::uint64_t samples = 0;
};

// The length of a file that starts with `head` and ends with `tail`: nothing unless it
// holds one Vorbis or Opus stream alone, whose first audio page starts it at 0 (a stream cut
// out of a longer one counts on from where it was cut) and whose last page ends the file,
// marked as the stream's end and intact by its check sum. Anything else (FLAC in Ogg, video,
// a chained or cut-short stream) is left to the probe.
std::optional<OggLength> ReadOggLength(std::string_view head, std::string_view tail);

// The same for a file; nothing when it cannot be read.
std::optional<OggLength> ReadOggLengthFile(const std::string& path);

} // namespace brisquel
