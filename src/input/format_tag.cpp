#include "input/format_tag.h"

#include "input/utf8_text.h"

namespace brisquel {

std::string FormatTag(std::string_view source)
{
    if (UpperAscii(LastCharacters(source, 4)) == "FLAC")
        return "FLAC";
    return UpperAscii(LastCharacters(source, 3));
}

} // namespace brisquel
