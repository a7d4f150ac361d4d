// The start of a file queued for conversion: any bytes. A header is read only from the FLAC
// marker and a STREAMINFO block, inside the bytes, and what it states lies in its fields' range.

#include "engine/flac_header.h"
#include "fuzz_support.h"

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    const auto header = ReadFlacHeader(bytes);
    if (!header)
        return 0;
    FuzzCheck(bytes.size() >= 42 && bytes.starts_with("fLaC"), "a header needs the marker and the whole block");
    FuzzCheck(header->rate > 0 && header->rate < (1 << 20), "twenty bits of rate, never 0");
    FuzzCheck(header->channels >= 1 && header->channels <= 8, "three bits of channels");
    FuzzCheck(header->bits >= 1 && header->bits <= 32, "five bits of depth");
    FuzzCheck(header->samples < (std::uint64_t{1} << 36), "thirty-six bits of samples");
    if (const auto seconds = FlacStatedSeconds(header))
        FuzzCheck(*seconds > 0, "a stated length is a length");
    return 0;
}
