#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// What an Ogg Vorbis file's first and last pages state.
struct OggVorbisLength
{
    int rate = 0; // Hz, never 0
    int channels = 0;
    std::uint64_t samples = 0; // per channel, the last page's granule position; never 0
};

// The length of a file that starts with `head` and ends with `tail`: nothing unless it
// holds one Vorbis stream alone, whose first audio page starts it at 0 (a stream cut out of
// a longer one counts on from where it was cut) and whose last page ends the file, marked
// as the stream's end and intact by its check sum. Anything else (Opus, FLAC in Ogg, video,
// a chained or cut-short stream) is left to the probe.
std::optional<OggVorbisLength> ReadOggVorbisLength(std::string_view head, std::string_view tail);

// The same for a file; nothing when it cannot be read.
std::optional<OggVorbisLength> ReadOggVorbisLengthFile(const std::string& path);

} // namespace brisquel
