// A Vorbis comment block of a FLAC or Ogg file: any bytes. Comments read from it have keys
// and values, the four the converter renames under their names, and no key twice.

#include "engine/vorbis_comment.h"
#include "fuzz_support.h"

#include <cctype>

using namespace brisquel;

namespace {

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    const auto tags = ReadVorbisComment(bytes);
    if (!tags)
        return 0;
    for (std::size_t i = 0; i < tags->tags.size(); ++i) {
        const auto& [key, value] = tags->tags[i];
        FuzzCheck(!key.empty() && !value.empty(), "a comment has a key and a value");
        const std::string lowered = Lowered(key);
        FuzzCheck(lowered != "tracknumber" && lowered != "discnumber" && lowered != "albumartist"
                      && lowered != "description",
                  "renamed keys come under the converter's names");
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(Lowered(tags->tags[j].first) != lowered, "no key comes twice");
    }
    FuzzCheck(tags->picture.size() < bytes.size(), "a picture is part of the block");
    return 0;
}
