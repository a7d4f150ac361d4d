#pragma once

#include "engine/written_audio.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// What a FLAC file's STREAMINFO block states.
struct FlacHeader
{
    int rate = 0; // Hz, never 0
    int channels = 0;
    int bits = 0;
    std::uint64_t samples = 0; // per channel; 0: not stated
};

// The STREAMINFO at the start of `bytes`: nothing unless they begin with the FLAC marker and
// a STREAMINFO block of its fixed size that states a sample rate. A file that starts with
// anything else (a tag before the marker) is left to the converter's probe.
std::optional<FlacHeader> ReadFlacHeader(std::string_view bytes);

// The same for the start of a file; nothing when it cannot be read.
std::optional<FlacHeader> ReadFlacHeaderFile(const std::string& path);

// A FLAC file's length in seconds, as its header states it: nothing when the header does not
// state one, so that the converter's probe has to find it.
std::optional<double> FlacStatedSeconds(const std::optional<FlacHeader>& header);

// The header's stream as the report tells it.
StreamFacts FlacStreamFacts(const FlacHeader& header);

} // namespace brisquel
