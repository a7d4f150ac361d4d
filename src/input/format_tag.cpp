#include "input/format_tag.h"

#include "input/utf8_text.h"

namespace brisquel {
namespace {

std::string UpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

} // namespace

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
