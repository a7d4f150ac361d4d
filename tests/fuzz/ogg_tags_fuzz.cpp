// The first bytes of an Ogg file queued for conversion: any bytes. Comments are read only
// from a stream that starts there, with no key twice; a head that ends too soon says so.

#include "engine/ogg_tags.h"
#include "fuzz_support.h"

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    bool more = true;
    const auto tags = ReadOggTags(bytes, more);
    if (!tags)
        return 0;
    FuzzCheck(bytes.starts_with("OggS") && !more, "comments come from whole pages of an Ogg stream");
    for (const auto& [key, value] : tags->tags)
        FuzzCheck(!key.empty() && !value.empty(), "a comment has a key and a value");
    FuzzCheck(tags->picture.size() < bytes.size(), "a picture is part of the comments");
    return 0;
}
