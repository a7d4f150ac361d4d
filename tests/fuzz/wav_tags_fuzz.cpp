// A WAVE file queued for conversion: any bytes. Tags come only from an INFO list inside a
// RIFF file with samples, each under one name once, with a value.

#include "engine/wav_tags.h"
#include "fuzz_support.h"

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    const auto tags = ReadWavTags(
        [&](std::uint64_t offset, std::size_t length) {
            return offset >= bytes.size() ? std::string() : std::string(bytes.substr(offset, length));
        },
        bytes.size());
    if (!tags)
        return 0;
    FuzzCheck(bytes.starts_with("RIFF") && bytes.find("data") != std::string_view::npos, "tags come from a WAVE file");
    for (std::size_t i = 0; i < tags->tags.size(); ++i) {
        const auto& [key, value] = tags->tags[i];
        FuzzCheck(!key.empty() && !value.empty() && value.find('\0') == std::string::npos, "an item has a name and a value");
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(tags->tags[j].first != key, "no name twice");
    }
    FuzzCheck(tags->picture.empty(), "an INFO list holds no picture");
    return 0;
}
