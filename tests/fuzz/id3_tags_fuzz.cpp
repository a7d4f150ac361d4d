// An ID3v2 tag at the start of an MP3 queued for conversion: any bytes. Tags read from it
// have keys and values, no key twice, and a picture only where the tag holds its bytes.

#include "engine/id3_tags.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cctype>

using namespace brisquel;

namespace {

bool SameKey(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    const auto tags = ReadId3v2Tags(bytes);
    if (!tags)
        return 0;
    FuzzCheck(bytes.starts_with("ID3"), "tags come from a tag");
    for (std::size_t i = 0; i < tags->tags.size(); ++i) {
        const auto& [key, value] = tags->tags[i];
        FuzzCheck(!key.empty() && !value.empty(), "a tag has a key and a value");
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(!SameKey(tags->tags[j].first, key), "no key comes twice");
    }
    FuzzCheck(tags->picture.size() < bytes.size(), "a picture is part of the tag");
    return 0;
}
