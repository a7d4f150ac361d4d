// The head and the tail of a file queued for conversion: any bytes, split where the first
// byte says. A length is read only from a lone Vorbis or Opus stream whose last page is intact.

#include "engine/ogg_header.h"
#include "fuzz_support.h"

#include <algorithm>
#include <utility>

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    if (bytes.empty())
        return 0;
    const std::size_t split = std::min<std::size_t>(bytes.size(), static_cast<unsigned char>(bytes[0]) * 64u);
    // The head and the tail apart, and the whole as both: a short file is its own tail.
    for (const auto& [head, tail] : {std::pair{bytes.substr(1, split), bytes.substr(split)}, std::pair{bytes, bytes}}) {
        const auto length = ReadOggLength(head, tail);
        if (!length)
            continue;
        FuzzCheck(head.starts_with("OggS") && tail.size() >= 27, "a length needs the first and the last page");
        FuzzCheck(length->rate > 0 && length->channels > 0 && length->samples > 0, "a stated length is a length");
    }
    return 0;
}
