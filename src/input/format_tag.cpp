#include "input/format_tag.h"

#include "input/utf8_text.h"

namespace brisquel {

std::string FormatTag(std::string_view source)
{
    if (UpperAscii(LastCharacters(source, 4)) == "FLAC")
        return "FLAC";
    // Three letters of it would read "PUS".
    if (UpperAscii(LastCharacters(source, 5)) == ".OPUS")
        return "OPUS";
    return UpperAscii(LastCharacters(source, 3));
}

} // namespace brisquel
