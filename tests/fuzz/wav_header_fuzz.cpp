// The start of a file queued for conversion, and the size the file claims: any bytes. A
// header is read only from a RIFF or RF64 WAVE whose data chunk ends inside the file.

#include "engine/wav_header.h"
#include "fuzz_support.h"

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    for (const std::uint64_t fileSize : {static_cast<std::uint64_t>(bytes.size()), std::uint64_t{1} << 40}) {
        const auto header = ReadWavHeader(bytes, fileSize);
        if (!header)
            continue;
        FuzzCheck(bytes.starts_with("RIFF") || bytes.starts_with("RF64"), "a header needs the marker");
        FuzzCheck(header->rate > 0 && header->channels > 0 && header->samples > 0, "a stated length is a length");
        FuzzCheck(header->samples * static_cast<std::uint64_t>(header->channels) * (header->bits / 8) <= fileSize,
                  "the data lie inside the file");
    }
    return 0;
}
