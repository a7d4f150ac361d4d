#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// What a RIFF or RF64 WAVE file of PCM or float samples states.
struct WavHeader
{
    int rate = 0; // Hz, never 0
    int channels = 0;
    int bits = 0;
    bool floating = false;
    std::uint64_t samples = 0; // per channel
};

// The header at the start of `head`, of a file `fileSize` bytes long: nothing unless the
// format chunk describes plain PCM or float samples (also as WAVE_FORMAT_EXTENSIBLE) and
// the data chunk starts inside `head` and ends inside the file with a size stated (a
// stream written without going back states none). Anything else is left to the probe.
std::optional<WavHeader> ReadWavHeader(std::string_view head, std::uint64_t fileSize);

// The same for a file; nothing when it cannot be read.
std::optional<WavHeader> ReadWavHeaderFile(const std::string& path);

} // namespace brisquel
