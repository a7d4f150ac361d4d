/*
 * Narrows UTF-8 text to a code page, one '?' for each code point that fails to decode or that the
 * page does not carry; the UTF-8 page refuses only U+FFFD.
 */
#include "input/code_page.h"

#include "input/utf8_text.h"

namespace brisquel {

std::string CodePage::narrow(std::string_view text) const
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto codePoint = DecodeUtf8(text, pos);
        if (codePoint && carries(*codePoint))
            AppendUtf8(result, *codePoint);
        else
            result += '?';
    }
    return result;
}

bool Utf8CodePage::carries(char32_t codePoint) const
{
    return codePoint != 0xFFFD;
}

const CodePage& SharedUtf8CodePage()
{
    // A function-local static, built on the first call and shared by every caller after it.
    static const Utf8CodePage codePage;
    return codePage;
}

} // namespace brisquel
