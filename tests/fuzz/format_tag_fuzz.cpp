// The "Format" column for any file name, valid UTF-8 or not.

#include "fuzz_support.h"
#include "input/format_tag.h"
#include "input/utf8_text.h"

#include <algorithm>

using namespace brisquel;

namespace {

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

// The tag byte is the name's own byte, a lower-case letter of it upper-cased.
bool TagByteOf(char tagByte, char nameByte)
{
    return tagByte == (IsLower(nameByte) ? nameByte - 'a' + 'A' : nameByte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view source = FuzzText(data, size);
    const std::string tag = FormatTag(source);
    FuzzCheck(std::none_of(tag.begin(), tag.end(), IsLower), "the tag is upper case");
    const std::string_view tail = LastCharacters(source, tag == "FLAC" ? 4 : 3);
    FuzzCheck(std::equal(tag.begin(), tag.end(), tail.begin(), tail.end(), TagByteOf),
              "the tag is the last three characters upper-cased, or FLAC for the last four");
    FuzzCheck(FormatTag(tag) == tag, "a tag is its own tag");
    return 0;
}
